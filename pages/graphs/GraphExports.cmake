# Writes the dynamic list of what the graph plugin takes from the program that loads it: every
# symbol the plugin leaves undefined. Run as cmake -DNM=... -DPLUGIN=... -DOUT=... -P GraphExports.cmake.
execute_process(COMMAND ${NM} -D --undefined-only --format=just-symbols ${PLUGIN}
                OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot read the symbols of ${PLUGIN}")
endif()
string(REPLACE "\n" ";" symbols "${symbols}")
set(list "{\n")
foreach(symbol ${symbols})
  string(REGEX REPLACE "@.*" "" symbol "${symbol}")  # a library's version; such a symbol is not ours anyway
  if(symbol)
    string(APPEND list "  \"${symbol}\";\n")
  endif()
endforeach()
string(APPEND list "};\n")
file(WRITE ${OUT}.new "${list}")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OUT}.new ${OUT})
