# cmake -DIN=file -DOUT=file.cpp -DSYMBOL=Name -P ZvEmbedScript.cmake
file(READ ${IN} hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR size "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n  " bytes "${bytes}")
file(WRITE ${OUT} "// Generated from ${IN}. Do not edit.\n"
  "#include \"resources/embedded.h\"\n\n"
  "namespace uikit::embedded {\n"
  "namespace {\nconst std::uint8_t kBytes[] = {\n  ${bytes}\n};\n}  // namespace\n"
  "std::span<const std::uint8_t> ${SYMBOL}() { return {kBytes, ${size}}; }\n"
  "}  // namespace uikit::embedded\n")
