/* The yardstick for `cradle --screenshot`: the least an SDL2 program can do
 * to put one line of text on a 360 x 720 surface and write it as a PNG. */
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    if (SDL_Init(0) != 0 || TTF_Init() != 0) return 1;
    TTF_Font* font = TTF_OpenFont(argv[1], 16);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 360, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    if (font == NULL || surface == NULL) return 1;
    SDL_FillRect(surface, NULL, SDL_MapRGB(surface->format, 0xfb, 0xf7, 0xf3));
    SDL_Color ink = {0x3a, 0x2a, 0x22, 0xff};
    SDL_Surface* line = TTF_RenderUTF8_Blended(font, "Gentle help for you and your baby.", ink);
    SDL_Rect at = {20, 20, 0, 0};
    SDL_BlitSurface(line, NULL, surface, &at);
    int ok = IMG_SavePNG(surface, argv[2]) == 0;
    SDL_FreeSurface(line);
    SDL_FreeSurface(surface);
    TTF_CloseFont(font);
    TTF_Quit();
    SDL_Quit();
    return ok ? 0 : 1;
}
