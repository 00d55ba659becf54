# The fuzz targets and the checks behind them, shared by the fuzz build and
# by the test that replays the inputs the targets once failed on.
set(QUORVEL_FUZZ_TARGETS
  reader survey_checks save_idempotency
  catalogue completion_check row_markup session deep_writer)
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
  ${CMAKE_CURRENT_LIST_DIR}/ReportChecks.cpp)
# The libraries the checks run.
set(QUORVEL_FUZZ_CHECK_LIBRARIES
  quorvel_editing quorvel_report quorvel_guideline quorvel_survey quorvel_xml)
