# Debian's split OpenCV module packages ship no CMake package file:
# find the three modules Paginor uses and their headers directly.
find_path(OpenCVLite_INCLUDE_DIR opencv2/core.hpp PATH_SUFFIXES opencv4)
find_library(OpenCVLite_CORE opencv_core)
find_library(OpenCVLite_IMGPROC opencv_imgproc)
find_library(OpenCVLite_IMGCODECS opencv_imgcodecs)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(OpenCVLite
  REQUIRED_VARS OpenCVLite_INCLUDE_DIR OpenCVLite_CORE OpenCVLite_IMGPROC OpenCVLite_IMGCODECS)

# OpenCVLite::Pixels: core and imgproc, for code that leaves decoding and encoding to the
# codec module; OpenCVLite::OpenCV: all three.
if(OpenCVLite_FOUND AND NOT TARGET OpenCVLite::Pixels)
  add_library(OpenCVLite::Pixels INTERFACE IMPORTED)
  set_target_properties(OpenCVLite::Pixels PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${OpenCVLite_INCLUDE_DIR}"
    INTERFACE_LINK_LIBRARIES "${OpenCVLite_IMGPROC};${OpenCVLite_CORE}")
endif()
if(OpenCVLite_FOUND AND NOT TARGET OpenCVLite::OpenCV)
  add_library(OpenCVLite::OpenCV INTERFACE IMPORTED)
  set_target_properties(OpenCVLite::OpenCV PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${OpenCVLite_INCLUDE_DIR}"
    INTERFACE_LINK_LIBRARIES "${OpenCVLite_IMGCODECS};${OpenCVLite_IMGPROC};${OpenCVLite_CORE}")
endif()
