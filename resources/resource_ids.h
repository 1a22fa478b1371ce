// Resource identifiers of the setup program (shared by the .rc files and the code).
#pragma once

#define ZV_IDI_MAIN 129         // icon group the kit loads as its default icon
#define ZV_IDR_PACKAGE 200      // RCDATA: the install package
#define ZV_IDR_CAPTION_GLYPHS 300  // RCDATA: caption-button glyph strip, PNG without signature
#define ZV_IDR_CHECK_GLYPHS 301    // RCDATA: check box glyph strip, PNG without signature
