# Compiler flags shared by every target of the project.
add_library(hw_flags INTERFACE)
target_compile_options(hw_flags INTERFACE -Wall -Wextra -Wpedantic)
if(HEDGEWICK_WERROR)
  target_compile_options(hw_flags INTERFACE -Werror)
endif()
if(HEDGEWICK_SANITIZE)
  # GCC's "undefined" leaves out float-cast-overflow (a real converted to an integer it does not
  # fit, NaN and infinities included): named on its own, and fatal like the rest.
  set(HW_SANITIZE_FLAGS -fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined,float-cast-overflow)
  add_compile_options(${HW_SANITIZE_FLAGS})
  add_link_options(${HW_SANITIZE_FLAGS})
endif()
