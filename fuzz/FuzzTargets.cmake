# The fuzz targets and the checks behind them, shared by the fuzz build and
# by the test that replays the inputs the targets once failed on.
set(QUORVEL_FUZZ_TARGETS
  reader survey_checks save_idempotency
  catalogue completion_check row_markup session deep_writer tool_command_line survey_merge)
set(QUORVEL_FUZZ_CHECK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/FuzzChecks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ByteScript.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScratchFiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CatalogueChecks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EditingChecks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SessionCheck.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SessionInvariants.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScriptPrompts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DeepWriterCheck.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReportChecks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ToolCommandLineCheck.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MergeChecks.cpp)
# What the checks need to be told: the bundled catalogue the tool target
# copies for its command lines.
set(QUORVEL_FUZZ_CHECK_DEFINITIONS
  QUORVEL_BUNDLED_CATALOGUE="${CMAKE_CURRENT_LIST_DIR}/../catalogues/wcag22.dnfg")
# The libraries the checks run.
set(QUORVEL_FUZZ_CHECK_LIBRARIES
  quorvel_tool_commands quorvel_editing quorvel_report quorvel_guideline quorvel_survey quorvel_xml)
