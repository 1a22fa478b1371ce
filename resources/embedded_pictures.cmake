# Built-in pictures compiled into the kit (zv_uikit). One line per picture; declarations in
# resources/embedded.h.
include(${CMAKE_SOURCE_DIR}/cmake/ZvEmbed.cmake)
zv_embed_file(zv_uikit FILE ${CMAKE_SOURCE_DIR}/resources/check_glyphs.bin SYMBOL CheckGlyphs)
zv_embed_file(zv_uikit FILE ${CMAKE_SOURCE_DIR}/resources/caption_glyphs.bin SYMBOL CaptionGlyphStrip)
