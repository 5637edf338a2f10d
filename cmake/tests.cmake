# The unit tests, one executable. Add a new test file to this list.
set(LIDO_TESTS_SOURCES
  tests/app/gamepad_menu_test.cpp
  tests/app/gamepads_test.cpp
  tests/app/platform_input_test.cpp
  tests/engine/camera/camera_rig_test.cpp
  tests/engine/core/component_lookup_test.cpp
  tests/engine/core/event_test.cpp
  tests/engine/core/message_catalogue_test.cpp
  tests/engine/core/frame_order_test.cpp
  tests/engine/core/lifecycle_test.cpp
  tests/engine/core/log_test.cpp
  tests/engine/core/math_test.cpp
  tests/engine/core/model_components_test.cpp
  tests/engine/core/registry_test.cpp
  tests/engine/core/routine_test.cpp
  tests/engine/core/transform_test.cpp
  tests/engine/core/wiring_test.cpp
  tests/engine/nav/nav_graph_test.cpp
  tests/engine/nav/path_agent_test.cpp
  tests/engine/physics/box_grid_test.cpp
  tests/engine/physics/bullet_allocator_test.cpp
  tests/engine/physics/query_test.cpp
  tests/engine/physics/rigidbody_test.cpp
  tests/engine/physics/shape_overlap_test.cpp
  tests/engine/physics/trigger_test.cpp
  tests/engine/platform/analytics_test.cpp
  tests/engine/platform/atomic_file_test.cpp
  tests/engine/platform/audio_source_test.cpp
  tests/engine/platform/data_folder_test.cpp
  tests/engine/platform/haptics_test.cpp
  tests/engine/platform/input_script_test.cpp
  tests/engine/platform/key_value_store_test.cpp
  tests/engine/platform/new_file_test.cpp
  tests/engine/serial/nrbf_test.cpp
  tests/engine/ui/event_system_test.cpp
  tests/engine/ui/image_test.cpp
  tests/engine/ui/joystick_test.cpp
  tests/engine/ui/raycast_targets_test.cpp
  tests/engine/ui/ui_batcher_test.cpp
  tests/engine/ui/rect_transform_test.cpp
  tests/game/avatar/camera_follow_test.cpp
  tests/game/avatar/rigidbody_character_test.cpp
  tests/game/avatar/stackmanager_test.cpp
  tests/game/avatar/stair_climb_test.cpp
  tests/game/avatar/table_pickup_test.cpp
  tests/game/club/money_test.cpp
  tests/game/club/towel_table_test.cpp
  tests/game/club/unlockables_test.cpp
  tests/game/club/washing_machine_test.cpp
  tests/game/club/washing_machines_test.cpp
  tests/game/core/game_manager_test.cpp
  tests/game/core/language_test.cpp
  tests/game/core/player_data_test.cpp
  tests/game/core/player_test.cpp
  tests/game/core/save_file_test.cpp
  tests/game/core/save_file_background_test.cpp
  tests/game/core/save_generations_test.cpp
  tests/game/core/progress_file_test.cpp
  tests/game/core/club_progress_test.cpp
  tests/game/core/settings_test.cpp
  tests/game/guests/client_manager_test.cpp
  tests/game/guests/client_test.cpp
  tests/game/guests/helper_laundry_test.cpp
  tests/game/guests/helper_test.cpp
  tests/game/guests/seat_test.cpp
  tests/game/guests/visit_test.cpp
  tests/game/level/busiest_club_test.cpp
  tests/game/level/club_layout_test.cpp
  tests/game/level/club_scene_test.cpp
  tests/game/level/level_loader_test.cpp
  tests/game/level/menu_pages_test.cpp
  tests/game/level/screen_layout_test.cpp
  tests/game/level/languages_test.cpp
  tests/game/level/text_height_test.cpp
  tests/game/models/character_poser_test.cpp
  tests/game/models/club_sounds_test.cpp
  tests/game/models/procedural_models_test.cpp
  tests/game/presentation/clear_boxes_test.cpp
  tests/game/presentation/club_motion_test.cpp
  tests/game/presentation/floating_text_test.cpp
  tests/game/presentation/hands_test.cpp
  tests/game/presentation/menus_test.cpp
  tests/game/presentation/readability_test.cpp
  tests/game/presentation/settings_page_test.cpp
  tests/game/presentation/shape_cues_test.cpp
  tests/game/presentation/tweens_test.cpp
  tests/game/progression/tutorial_guide_test.cpp
  tests/game/progression/tutorial_test.cpp
  tests/game/progression/upgrade_shop_test.cpp
  tests/game/util/particle_pool_test.cpp
  tests/game/util/tamsel_games_utils_test.cpp
  tests/game/util/tamsel_utils_test.cpp
  tests/peer/mono_peer_test.cpp
  tests/render/desktop_pieces_test.cpp
  tests/render/face_lit_vertices_test.cpp
  tests/render/render_smoke_test.cpp
  tests/render/text_size_fit_test.cpp
  tests/render/web_font_glyphs_test.cpp
  tests/game/autoplay/autoplay_route_test.cpp
  tests/tools/club_recorder_test.cpp
  tests/tools/headless_run_test.cpp
  tests/tools/html_report_test.cpp
  tests/tools/lido_command_line_test.cpp
  tests/tools/options_test.cpp
  tests/tools/manual_page_test.cpp
  tests/tools/run_folders_test.cpp
  tools/lido_manual/manual_page.cpp
  tools/lido_save/save_commands.cpp)
lido_executable(lido_tests SOURCES ${LIDO_TESTS_SOURCES} DEPS game lido_runner GTest::gtest GTest::gmock GTest::gtest_main)
target_compile_definitions(lido_tests PRIVATE LIDO_SOURCE_DIR="${CMAKE_SOURCE_DIR}" LIDO_BINARY_DIR="${CMAKE_BINARY_DIR}")
if(LIDO_DESKTOP)
  target_link_libraries(lido_tests PRIVATE lido_app)
endif()
# The test sources all start from the same heavy headers; parse them once.
target_precompile_headers(lido_tests PRIVATE <gtest/gtest.h> <gmock/gmock.h> <functional> <memory> <string> <vector>
  "${CMAKE_SOURCE_DIR}/engine/core/engine.h")
# The language tests read the catalogues of the build folder.
add_dependencies(lido_tests lido_catalogues)
include(GoogleTest)
gtest_discover_tests(lido_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)

# The smoke test opens a real window, so it is registered only where a display or a virtual
# one exists: ctest -L render.
if(LIDO_DESKTOP)
  find_program(XVFB_RUN xvfb-run)
  if(XVFB_RUN OR DEFINED ENV{DISPLAY})
    add_test(NAME render_smoke COMMAND lido_tests --gtest_filter=RenderSmoke.*)
    set_tests_properties(render_smoke PROPERTIES LABELS render TIMEOUT 120 ENVIRONMENT "LIDO_RENDER_SMOKE=1")
  endif()
endif()

# The browser test plays the web build (scripts/web builds it into build-web/site) in headless
# Chromium on a phone's screen, and compares a script's save with this build's lido: ctest -L
# web. Skipped while the site is not built; tests/web/setup installs its one npm package.
find_program(NODE_EXECUTABLE node)
if(NODE_EXECUTABLE AND LIDO_DESKTOP)
  set(LIDO_WEB_SITE "${CMAKE_SOURCE_DIR}/build-web/site" CACHE PATH "The web build's site, for the browser test")
  add_test(NAME browser COMMAND ${NODE_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/web/browser_test.mjs ${LIDO_WEB_SITE}
                                $<TARGET_FILE:lido>)
  set_tests_properties(browser PROPERTIES LABELS web TIMEOUT 600 SKIP_RETURN_CODE 77
                                          ENVIRONMENT "LIDO_WEB_SHOTS=${CMAKE_BINARY_DIR}/web-shots")
endif()

# The balance goals: whole-club runs of the autoplay player, minutes of wall time each, so only
# on request (ctest -L long, best on a release build).
add_test(NAME balance_growth COMMAND ${CMAKE_SOURCE_DIR}/tools/lido/balance ${CMAKE_BINARY_DIR})
add_test(NAME balance_idle COMMAND ${CMAKE_SOURCE_DIR}/tools/lido/balance --idle ${CMAKE_BINARY_DIR})
add_test(NAME balance_beaches COMMAND ${CMAKE_SOURCE_DIR}/tools/lido/balance --beaches ${CMAKE_BINARY_DIR})
set_tests_properties(balance_growth balance_idle balance_beaches PROPERTIES LABELS long TIMEOUT 3600)

# Every text the code marks for translation is in po/lido.pot and translated in each language.
find_program(XGETTEXT xgettext)
if(XGETTEXT)
  add_test(NAME catalogues COMMAND sh ${CMAKE_SOURCE_DIR}/scripts/update-po --check)
endif()
# The seeded run from the first tap to the second beach.
add_test(NAME second_beach COMMAND lido_tests --gtest_filter=SecondBeach.*)
set_tests_properties(second_beach PROPERTIES LABELS long TIMEOUT 1200 ENVIRONMENT "LIDO_LONG=1")
