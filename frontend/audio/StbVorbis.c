/* The Ogg Vorbis decoder's implementation, compiled once on its own (without our warnings or
   sanitizers: it is a third-party single-file library). */
#include <stb/stb_vorbis.h>
