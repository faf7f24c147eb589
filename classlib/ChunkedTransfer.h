#pragma once
// A byte count larger than one system call should take, moved in chunks of at most 1 GiB.
#include <algorithm>
#include <cstdint>

namespace classlib {

// What a chunk that moves no byte means: the data has ended (reading) or the call failed (writing).
enum class EmptyChunk { Ends, Fails };

// Moves `count` bytes through Move(offset, size), which returns the bytes it moved or -1 on an error.
// The bytes moved in all; an error after some bytes returns those, an error before any returns -1.
template <class Move>
std::int64_t TransferInChunks(std::int64_t count, EmptyChunk empty, Move move) {
  std::int64_t done = 0;
  while (done < count) {
    const std::int64_t n = move(done, std::min<std::int64_t>(count - done, 1 << 30));
    if (n < 0 || (n == 0 && empty == EmptyChunk::Fails)) return done > 0 ? done : -1;
    if (n == 0) break;
    done += n;
  }
  return done;
}

}  // namespace classlib
