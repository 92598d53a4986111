# Programs that measure the suite under Wine (the Windows tree). Each prints
# its figures; bench/suite_figures.py runs them against the product.

# Time from InitialPageInfo to the painted page with the product's skin.
add_executable(page_start_time page_start_time.cpp)
target_compile_definitions(page_start_time PRIVATE KORVEX_DIST_DIR="${KORVEX_DIST_DIR}")
target_include_directories(page_start_time PRIVATE ${CMAKE_SOURCE_DIR})
add_dependencies(page_start_time Setting korvex_skin)

# What a process holds (private bytes, working set, GDI objects), by its id.
add_executable(process_figures_probe process_figures_probe.cpp
  ${CMAKE_SOURCE_DIR}/framework/tests/process_figures.cpp)
target_include_directories(process_figures_probe PRIVATE ${CMAKE_SOURCE_DIR})
target_link_options(process_figures_probe PRIVATE -municode)
target_link_libraries(process_figures_probe PRIVATE psapi ntdll)

# The memory figures of the process that shows a window of a given name:
#   wine KorvexMemoryProbe.exe Korvex
add_executable(KorvexMemoryProbe memory_probe.cpp)
target_link_options(KorvexMemoryProbe PRIVATE -municode)
target_link_libraries(KorvexMemoryProbe PRIVATE psapi)

# The cost of a key's hover repaint.
set(KORVEX_CONTROLS_TEST_SUPPORT
  ${CMAKE_SOURCE_DIR}/controls/tests/control_test_support.cpp
  ${CMAKE_SOURCE_DIR}/framework/tests/message_pump.cpp)
add_executable(controls_hover_measure hover_repaint_measure.cpp ${KORVEX_CONTROLS_TEST_SUPPORT})
target_include_directories(controls_hover_measure PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(controls_hover_measure PRIVATE korvex_controls)
target_link_options(controls_hover_measure PRIVATE -municode)

# The memory a page of key buttons adds to a process.
add_executable(key_page_memory key_page_memory.cpp ${KORVEX_CONTROLS_TEST_SUPPORT}
  ${CMAKE_SOURCE_DIR}/controls/tests/key_page.cpp
  ${CMAKE_SOURCE_DIR}/framework/tests/process_figures.cpp)
target_include_directories(key_page_memory PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(key_page_memory PRIVATE korvex_controls psapi ntdll)
target_link_options(key_page_memory PRIVATE -municode)

# What the input hook costs each input event.
add_executable(hook_cost_measure hook_cost_measure.cpp)
target_link_options(hook_cost_measure PRIVATE -municode)

# The key assignment window: a click on a key to the window painted, a key
# press to its name shown.
add_executable(key_assign_measure key_assign_measure.cpp)
target_compile_definitions(key_assign_measure PRIVATE KORVEX_DIST_DIR="${KORVEX_DIST_DIR}")
target_include_directories(key_assign_measure PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(key_assign_measure PRIVATE korvex_controls_core korvex_xml)
add_dependencies(key_assign_measure Setting Snarehook korvex_skin)
# The lighting panel: a key click's repaint and a palette pick, with the
# product's skin.
add_executable(lighting_measure lighting_measure.cpp ${KORVEX_CONTROLS_TEST_SUPPORT}
  ${CMAKE_SOURCE_DIR}/settings/setting.rc)
set_source_files_properties(${CMAKE_SOURCE_DIR}/settings/setting.rc PROPERTIES OBJECT_DEPENDS "${KORVEX_CONTROLS_BITMAPS}")
target_compile_definitions(lighting_measure PRIVATE KORVEX_DIST_DIR=L"${KORVEX_DIST_DIR}")
target_include_directories(lighting_measure PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(lighting_measure PRIVATE korvex_settings_win)
target_link_options(lighting_measure PRIVATE -municode)
add_dependencies(lighting_measure korvex_skin)

# The macro recorder's delays against the real gaps between input events
# (bench/macro_record_figures.py drives it).
add_executable(macro_record_measure macro_record_measure.cpp)
file(RELATIVE_PATH dist_from_bench ${CMAKE_CURRENT_BINARY_DIR} ${KORVEX_DIST_DIR})
target_compile_definitions(macro_record_measure PRIVATE KORVEX_DIST_FROM_BENCH="${dist_from_bench}")
target_link_libraries(macro_record_measure PRIVATE korvex_settings_win)
target_link_options(macro_record_measure PRIVATE -municode)
add_dependencies(macro_record_measure Snarehook_B)
# The download pacing: wall time against the protocol's pauses.
add_executable(download_pacing_measure download_pacing_measure.cpp download_pacing.cpp)
target_include_directories(download_pacing_measure PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(download_pacing_measure PRIVATE korvex_service_core korvex_devsim korvex_test_support)

# Time from a click on the page's Macro button to the painted macro editor.
add_executable(macro_open_time macro_open_time.cpp)
target_compile_definitions(macro_open_time PRIVATE KORVEX_DIST_DIR="${KORVEX_DIST_DIR}")
target_include_directories(macro_open_time PRIVATE ${CMAKE_SOURCE_DIR})
add_dependencies(macro_open_time Setting korvex_skin)
