# Built-in pictures compiled into the kit's picture library (zv_kit_pictures, below the layers that
# show them). One line per picture; declarations in resources/embedded.h.
include(${CMAKE_SOURCE_DIR}/cmake/ZvEmbed.cmake)
zv_embed_file(zv_kit_pictures FILE ${CMAKE_SOURCE_DIR}/resources/check_glyphs.bin SYMBOL CheckGlyphs)
zv_embed_file(zv_kit_pictures FILE ${CMAKE_SOURCE_DIR}/resources/caption_glyphs.bin SYMBOL CaptionGlyphStrip)
zv_embed_file(zv_kit_pictures FILE ${CMAKE_SOURCE_DIR}/resources/message_box_icons.png
              SYMBOL MessageBoxIcons)
zv_embed_file(zv_kit_pictures FILE ${CMAKE_SOURCE_DIR}/resources/message_box_background.png
              SYMBOL MessageBoxBackground)
zv_embed_file(zv_kit_pictures FILE ${CMAKE_SOURCE_DIR}/resources/glow_strip.png SYMBOL GlowStrip)
zv_embed_file(zv_kit_pictures FILE ${CMAKE_SOURCE_DIR}/resources/menu_check.png SYMBOL MenuCheck)
# The setup window's pictures (the linker drops them from programs that do not use them).
foreach(picture SetupShadowFrame:setup_shadow.png SetupArtwork:setup_artwork.jpg
                FolderField:folder_field.png BrowseHover:browse_hover.png
                BrowseNormal:browse_normal.png InstallHover:install_hover.png
                InstallNormal:install_normal.png FinishHover:finish_hover.png
                FinishNormal:finish_normal.png)
  string(REPLACE ":" ";" parts ${picture})
  list(GET parts 0 symbol)
  list(GET parts 1 file)
  zv_embed_file(zv_kit_pictures FILE ${CMAKE_SOURCE_DIR}/resources/${file} SYMBOL ${symbol})
endforeach()
