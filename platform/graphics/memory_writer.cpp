// An SDL stream that writes into a growing byte vector, so SDL's picture writers
// can encode a file in memory before it is written out with every step checked.
#include "platform/graphics/memory_writer.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace {

// Keeps a write position over a caller's vector and serves SDL's stream callbacks from it.
// OpenMemoryWriter hangs this record on the stream, the callbacks fetch it through WriterOf, and
// Close frees both. The vector is borrowed, so it must outlive the stream.
struct MemoryWriter {
    std::vector<uint8_t>* bytes;
    size_t position;
};

MemoryWriter* WriterOf(SDL_RWops* stream) {
    return static_cast<MemoryWriter*>(stream->hidden.unknown.data1);
}

Sint64 SizeOf(SDL_RWops* stream) {
    return static_cast<Sint64>(WriterOf(stream)->bytes->size());
}

Sint64 Seek(SDL_RWops* stream, Sint64 offset, int whence) {
    MemoryWriter* writer = WriterOf(stream);
    Sint64 base = 0;
    if (whence == RW_SEEK_CUR) {
        base = static_cast<Sint64>(writer->position);
    } else if (whence == RW_SEEK_END) {
        base = static_cast<Sint64>(writer->bytes->size());
    }
    const Sint64 target = base + offset;
    if (target < 0) {
        return SDL_SetError("seek before the start of a memory file");
    }
    // A position past the end is accepted; the vector grows only at the next write.
    writer->position = static_cast<size_t>(target);
    return target;
}

size_t Read(SDL_RWops* stream, void* to, size_t size, size_t count) {
    MemoryWriter* writer = WriterOf(stream);
    const size_t available =
        writer->position < writer->bytes->size() ? writer->bytes->size() - writer->position : 0;
    // Only whole items are read: 10 bytes left and a size of 4 give 2 items and move the position
    // by 8.
    const size_t items = size == 0 ? 0 : std::min(count, available / size);
    std::memcpy(to, writer->bytes->data() + writer->position, items * size);
    writer->position += items * size;
    return items;
}

size_t Write(SDL_RWops* stream, const void* from, size_t size, size_t count) {
    MemoryWriter* writer = WriterOf(stream);
    const size_t length = size * count;
    // Writing inside the existing bytes overwrites them without changing the size. After a seek to
    // 10 in a 4-byte vector, writing 4 bytes grows it to 14, with zeros in the gap.
    if (writer->position + length > writer->bytes->size()) {
        writer->bytes->resize(writer->position + length);
    }
    std::memcpy(writer->bytes->data() + writer->position, from, length);
    writer->position += length;
    return count;
}

int Close(SDL_RWops* stream) {
    // The record is reached through the stream, so it must go first.
    delete WriterOf(stream);
    SDL_FreeRW(stream);
    return 0;
}

}  // namespace

SDL_RWops* OpenMemoryWriter(std::vector<uint8_t>* bytes) {
    SDL_RWops* stream = SDL_AllocRW();
    if (stream == nullptr) {
        return nullptr;
    }
    stream->size = SizeOf;
    stream->seek = Seek;
    stream->read = Read;
    stream->write = Write;
    stream->close = Close;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = new MemoryWriter{bytes, 0};
    return stream;
}
