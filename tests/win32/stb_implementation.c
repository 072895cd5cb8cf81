/* stb's decoder and PNG writer for the tests that make their image fixtures with it: Debian
   packages stb's compiled part for the build machine only. */
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
