# The headless runner: the run options, headless runs with their summaries and reports. A
# library that the game binary's main (app/main.cpp), the desktop window and the tests stand on.
set(LIDO_RUNNER_SOURCES
  tools/lido/club_recorder.cpp
  tools/lido/headless_run.cpp
  tools/lido/html_report.cpp
  tools/lido/options.cpp
  tools/lido/options_files.cpp
  tools/lido/progress_bar.cpp
  tools/lido/run_folders.cpp
  tools/lido/summary_json.cpp)
lido_library(lido_runner SOURCES ${LIDO_RUNNER_SOURCES} DEPS game)

# The save inspector (not in the browser build).
if(NOT LIDO_WEB)
  lido_executable(lido-save SOURCES tools/lido_save/main.cpp tools/lido_save/save_commands.cpp DEPS game)
  # Writes the manual pages from the options table and lido-save's commands, at build time.
  lido_executable(lido-manual SOURCES tools/lido_manual/main.cpp tools/lido_manual/manual_page.cpp
                  tools/lido_save/save_commands.cpp DEPS lido_runner)
endif()
