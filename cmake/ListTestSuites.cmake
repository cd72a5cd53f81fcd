# Run by ctest (see TestSuites.cmake): writes one add_test per suite the
# program lists.
function(tolbrane_list_suites program area listed)
  execute_process(COMMAND "${program}" --gtest_list_tests
    OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 60)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${program} could not list its tests (${result}):\n${errors}")
  endif()
  # Suites start a line; their cases are indented. A typed or parameterised
  # suite's line goes on with a comment after two spaces.
  string(REGEX MATCHALL "(^|\n)[^ \n][^\n]*" lines "${listing}")
  set(script "")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    string(REGEX REPLACE "\\.( .*)?$" "" suite "${line}")
    if(suite STREQUAL "")
      continue()
    endif()
    set(name "${area}/${suite}")
    string(APPEND script
      "add_test([==[${name}]==] [==[${program}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([==[${name}]==] PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen TIMEOUT 300\n"
      "  FIXTURES_REQUIRED PrintQueue)\n")
  endforeach()
  file(WRITE "${listed}" "${script}")
endfunction()
