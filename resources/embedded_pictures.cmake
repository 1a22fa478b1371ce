# Built-in pictures compiled into the kit's picture library (zv_kit_pictures, below the layers that
# show them). One line per picture; declarations in resources/embedded.h.
include(${CMAKE_SOURCE_DIR}/cmake/ZvEmbed.cmake)
zv_embed_file(zv_kit_pictures FILE ${CMAKE_SOURCE_DIR}/resources/check_glyphs.bin SYMBOL CheckGlyphs)
zv_embed_file(zv_kit_pictures FILE ${CMAKE_SOURCE_DIR}/resources/caption_glyphs.bin SYMBOL CaptionGlyphStrip)
