// The yardstick of bench_startup: the least an SDL2 + SDL2_ttf program does to show one
// frame of the client's size, one line of text on a cleared 1080 x 1920 picture drawn by
// SDL's software renderer, and then exit.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FONT.ttf\n", argv[0]);
        return 2;
    }
    if (SDL_Init(SDL_INIT_EVENTS) != 0 || TTF_Init() != 0) return 1;
    SDL_Surface* picture =
        SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = picture ? SDL_CreateSoftwareRenderer(picture) : nullptr;
    TTF_Font* font = TTF_OpenFont(argv[1], 64);
    if (!renderer || !font) return 1;
    SDL_Surface* line = TTF_RenderUTF8_Blended(font, "Ludo", SDL_Color{255, 255, 255, 255});
    SDL_Texture* text = line ? SDL_CreateTextureFromSurface(renderer, line) : nullptr;
    SDL_SetRenderDrawColor(renderer, 11, 30, 63, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect at{540 - (line ? line->w : 0) / 2, 960, line ? line->w : 0, line ? line->h : 0};
    SDL_RenderCopy(renderer, text, nullptr, &at);
    SDL_RenderPresent(renderer);
    SDL_DestroyTexture(text);
    SDL_FreeSurface(line);
    TTF_CloseFont(font);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(picture);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
