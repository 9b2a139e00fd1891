# Profile-guided optimisation of the assembler (GCC): with TAVI_PROFILE=generate
# pktasm is built instrumented and records where its time goes into
# TAVI_PROFILE_DIR; with TAVI_PROFILE=use it is built, with link-time
# optimisation, from those records. scripts/build-release runs both steps with
# a training run in between.
set(TAVI_PROFILE "" CACHE STRING "Profile-guided build of pktasm: generate, use or empty")
set_property(CACHE TAVI_PROFILE PROPERTY STRINGS "" generate use)
set(TAVI_PROFILE_DIR "${CMAKE_BINARY_DIR}/profile" CACHE PATH "Where the profile of pktasm is kept")

# tavi_profile(TARGET...): applies the profile step chosen to each target.
function(tavi_profile)
  if(TAVI_PROFILE STREQUAL "")
    return()
  endif()
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    message(WARNING "A profile-guided build needs GCC: pktasm is built without a profile")
    return()
  endif()
  if(TAVI_PROFILE STREQUAL "generate")
    set(flags -fprofile-generate -fprofile-dir=${TAVI_PROFILE_DIR})
  elseif(TAVI_PROFILE STREQUAL "use")
    # A function changed since the training run keeps its ordinary optimisation.
    set(flags -fprofile-use -fprofile-dir=${TAVI_PROFILE_DIR} -fprofile-partial-training
              -Wno-missing-profile -Wno-error=coverage-mismatch)
  else()
    message(FATAL_ERROR "TAVI_PROFILE is generate, use or empty, not '${TAVI_PROFILE}'")
  endif()
  include(CheckIPOSupported)
  check_ipo_supported(RESULT ipo_supported OUTPUT ipo_output LANGUAGES CXX)
  foreach(target IN LISTS ARGN)
    target_compile_options(${target} PRIVATE ${flags})
    target_link_options(${target} PRIVATE ${flags})
    if(ipo_supported)
      set_property(TARGET ${target} PROPERTY INTERPROCEDURAL_OPTIMIZATION ON)
    endif()
  endforeach()
endfunction()
