/* The engine's C interface, called by the proc-macro crate's bridge. */
#ifndef TAVELIN_H
#define TAVELIN_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Derives, in the order of the registration table. */
enum tavelin_derive_kind {
#define TAVELIN_DERIVE(number, name, c_name) c_name = number,
#include "tavelin_derives.def"
  TAVELIN_DERIVE_COUNT
};

/* The answer is tokens in the bridge format, or a panic message (UTF-8). */
enum tavelin_status { TAVELIN_TOKENS = 0, TAVELIN_PANIC = 1 };

typedef struct tavelin_buffer {
  uint8_t* data;
  size_t len;
} tavelin_buffer;

/* Runs one derive on an encoded token stream (the format is described in
 * core/src/derive/bridge.h). Never throws, never aborts on any input; a
 * malformed buffer or an unknown kind is a panic message. `out` must not be
 * null; the caller frees it with tavelin_buffer_free. */
int tavelin_derive(int kind, const uint8_t* input, size_t input_len, tavelin_buffer* out);

void tavelin_buffer_free(tavelin_buffer buffer);

#ifdef __cplusplus
}
#endif

#endif
