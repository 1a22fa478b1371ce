# Test helpers shared by every folder of the project.
#
#   zv_add_host_test(name SOURCES ... [LIBRARIES ...])
#       Native GoogleTest program, run directly by ctest (host tree only).
#   zv_add_windows_test(name SOURCES ... [LIBRARIES ...] [SERIAL] [SCREEN] [TIMEOUT s]
#                       [RESOURCES ...])
#       Windows GoogleTest program (console subsystem), run under Wine through the
#       crosscompiling emulator, inside the shared Wine prefix, wineserver and X display of the
#       ctest run (fixture "wine"). SERIAL is for tests that drive the display with real input or
#       whose pixels depend on where the real pointer is: they run alone; SCREEN for tests that
#       read screen pixels (lock screen). SERIAL implies SCREEN: a test that reads the screen never
#       runs beside one that moves the pointer or shows windows over its own to drive them, nor
#       beside another screen reader, whose topmost window could cover its own.
#   zv_add_windows_gui_program(name SOURCES ... [LIBRARIES ...])
#       A helper program a Windows test starts (GUI subsystem).

if(WIN32)
  set(ZV_WINE_STATE_DIR ${CMAKE_BINARY_DIR}/wine CACHE INTERNAL "Wine harness state of this tree")
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/tools/wine/wine-run --state ${ZV_WINE_STATE_DIR})
  if(NOT TARGET gtest)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/third_party/googletest EXCLUDE_FROM_ALL)
  endif()
else()
  find_package(GTest REQUIRED)
endif()

function(zv_add_host_test name)
  if(WIN32)
    return()
  endif()
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE zv_options zv_source_root ${T_LIBRARIES} GTest::gtest GTest::gtest_main GTest::gmock)
  add_test(NAME ${name} COMMAND ${name})
  if(T_TIMEOUT)
    set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT})
  endif()
  set_tests_properties(${name} PROPERTIES LABELS host)
endfunction()

function(zv_add_windows_test name)
  if(NOT WIN32)
    return()
  endif()
  cmake_parse_arguments(T "SERIAL;SCREEN" "TIMEOUT" "SOURCES;LIBRARIES;RESOURCES" ${ARGN})
  add_executable(${name} ${T_SOURCES} ${CMAKE_SOURCE_DIR}/tests/support/unbuffered_output.cpp)
  target_link_libraries(${name} PRIVATE zv_options zv_source_root ${T_LIBRARIES} gtest gtest_main gmock)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine LABELS windows)
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT})
  set(locks ${T_RESOURCES})
  if(T_SERIAL)
    list(APPEND locks display_input screen)
    # Alone: a window another test shows meanwhile can take the X keyboard focus or the mouse
    # from the windows this test drives.
    set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE)
  elseif(T_SCREEN)
    list(APPEND locks screen)
  endif()
  if(locks)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK "${locks}")
  endif()
endfunction()

function(zv_add_windows_gui_program name)
  if(NOT WIN32)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} WIN32 ${T_SOURCES})
  target_link_libraries(${name} PRIVATE zv_options zv_source_root ${T_LIBRARIES})
endfunction()
