/* The middleware's caption, rating and parental-lock calls whose shape the operation table
   does not cover: services, sample text, rating blocks, channel locks, the current channel's
   rating record and the downloadable rating region. 0 is success. */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Captions. Service numbers are 1-based; type 0 basic, 1 advanced. */
typedef struct HGL_CAPTION_SERVICE {
    int32_t type;
    int32_t number;
} HGL_CAPTION_SERVICE;
int HGL_GetCurrentCaptionService(int32_t window, HGL_CAPTION_SERVICE* service);
int HGL_SetCaptionService(int32_t window, int32_t type, int32_t number);

typedef struct HGL_CAPTION_SERVICE_REQUEST {
    uint8_t advanced;
    uint8_t pad[3];
    int32_t number;
} HGL_CAPTION_SERVICE_REQUEST;
typedef struct HGL_CAPTION_SERVICE_INFO {
    char language[4]; /* ISO 639 code, zero-terminated within the field */
    uint8_t easyReader;
    uint8_t wideAspect; /* the descriptor's flag after the easy-reader flag */
    uint8_t pad[2];
} HGL_CAPTION_SERVICE_INFO;
/* Fails when the programme carries no such service. */
int HGL_GetCaptionServiceInfo(int32_t window, const HGL_CAPTION_SERVICE_REQUEST* request,
                              HGL_CAPTION_SERVICE_INFO* info);

#define HGL_SAMPLE_CAPTION_SIZE 16
int HGL_ShowAdvancedSampleCaptionText(uint8_t show, const char text[HGL_SAMPLE_CAPTION_SIZE], int32_t length,
                                      int32_t x, int32_t y);

/* ---- Rating blocks. Graduation applies the block to the higher levels as well. */
int HGL_SetUsAgeRating(int32_t level, int32_t content, uint8_t block, uint8_t graduation);
int HGL_GetUsAgeRating(int32_t level, int32_t content, uint8_t* blocked);
int HGL_SetUsChildRating(int32_t rating, int32_t content, uint8_t block, uint8_t graduation);
int HGL_GetUsChildRating(int32_t rating, int32_t content, uint8_t* blocked);
int HGL_SetUsMovieRating(int32_t rating, uint8_t block, uint8_t graduation);
int HGL_GetUsMovieRating(int32_t rating, uint8_t* blocked);
/* system 0 English, 1 French. */
int HGL_SetCanadaLevel(int32_t system, int32_t level, uint8_t block, uint8_t graduation);
int HGL_GetCanadaLevel(int32_t system, int32_t level, uint8_t* blocked);

/* The lock flag of a channel of the current map (HGL_GetChannelLock reads it). */
int HGL_SetChannelLock(int32_t major, int32_t minor, uint8_t lock);

/* One language code ("eng", "fre", "spa") of the rating texts, most preferred first. */
int HGL_SetPreferredRatingLanguage(const char* code);

/* ---- The rating of the programme on a window: allocated by the middleware, freed by the
   caller with BKNI_Free. The entries, when present, lie in the same allocation. */
#define HGL_MAX_RATING_DIMENSIONS 120
typedef struct HGL_RATING_DIMENSION_ENTRY {
    int32_t dimension; /* 0 */
    int32_t level;     /* 4 */
    char name[21];     /* 8: dimension name */
    char text[151];    /* 29: rating value text */
    char abbrev[12];   /* 180: rating value abbreviation */
} HGL_RATING_DIMENSION_ENTRY;
typedef struct HGL_CHANNEL_RATING_INFO {
    int32_t usRating;     /* 0: US rating value */
    int32_t canadaRating; /* 4: Canadian rating value */
    int32_t numDimensions; /* as the stream reports it: may exceed what the array holds */
    int32_t numEntries;    /* entries the array holds (0 without an array) */
    HGL_RATING_DIMENSION_ENTRY* entries; /* null when the programme carries no dimensions */
} HGL_CHANNEL_RATING_INFO;
int HGL_GetCurrentChannelRatingInfo(int32_t window, HGL_CHANNEL_RATING_INFO** info);

/* ---- The downloadable rating region table. Texts are zero-terminated within their fields. */
#define HGL_RATING_TEXT_SIZE 64
int HGL_GetRatingRegionInfo(int32_t region, char name[HGL_RATING_TEXT_SIZE], int32_t* dimensions);
int HGL_GetRatingRegionInfoEx(int32_t region, char name[HGL_RATING_TEXT_SIZE], int32_t* dimensions,
                              int32_t* version);
int HGL_GetRatingDimensionInfo(int32_t region, int32_t dimension, char name[HGL_RATING_TEXT_SIZE],
                               int32_t* graduated, int32_t* levels);
int HGL_GetRatingLevelInfo(int32_t region, int32_t dimension, int32_t level,
                           char abbrev[HGL_RATING_TEXT_SIZE], char text[HGL_RATING_TEXT_SIZE]);
int HGL_GetRatingLevel(int32_t region, int32_t dimension, int32_t level, int32_t* blocked);
int HGL_SetRatingLevel(int32_t region, int32_t dimension, int32_t level, uint8_t block, uint8_t graduated);

#ifdef __cplusplus
}
#include <cstddef>
static_assert(offsetof(HGL_RATING_DIMENSION_ENTRY, name) == 8 &&
                  offsetof(HGL_RATING_DIMENSION_ENTRY, text) == 29 &&
                  offsetof(HGL_RATING_DIMENSION_ENTRY, abbrev) == 180 &&
                  sizeof(HGL_RATING_DIMENSION_ENTRY) == 192,
              "rating dimension entry layout");
static_assert(offsetof(HGL_CAPTION_SERVICE_INFO, easyReader) == 4 && sizeof(HGL_CAPTION_SERVICE_INFO) == 8,
              "caption service info layout");
#endif
