#include <GLES2/gl2.h>
#include <SDL2/SDL.h>
