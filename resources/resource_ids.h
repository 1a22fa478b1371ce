// Resource identifiers of the setup program (shared by the .rc files and the code).
#pragma once

#define ZV_IDI_MAIN 129         // icon group the kit loads as its default icon
#define ZV_IDR_PACKAGE 200      // RCDATA: the install package
