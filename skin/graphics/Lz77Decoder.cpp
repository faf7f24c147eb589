#include "skin/graphics/Lz77Decoder.h"

#include <cstring>

#include "skin/graphics/Adler32.h"
#include "skin/graphics/GraphicErrors.h"
#include "skin/graphics/PngMessages.h"

namespace skin {

TLZ77Decoder::TLZ77Decoder(int FlushMode, bool AutoReset) : FFlushMode(FlushMode), FAutoReset(AutoReset) {}

TLZ77Decoder::~TLZ77Decoder() {
  if (FStarted) inflateEnd(&FStream);
}

void TLZ77Decoder::DecodeInit() {
  if (FStarted) DecodeEnd();
  FStream = z_stream{};
  FZLibResult = Z_OK;
  if (inflateInit(&FStream) != Z_OK) throw EGraphicCompression(png_messages::kLZ77Error);
  FStarted = true;
  inflateValidate(&FStream, 0);
  FSum = 1;
}

void TLZ77Decoder::DecodeEnd() {
  if (!FStarted) return;
  FStarted = false;
  if (inflateEnd(&FStream) != Z_OK) throw EGraphicCompression(png_messages::kLZ77Error);
}

void TLZ77Decoder::Decode(const std::uint8_t*& Source, std::uint8_t*& Dest, std::uint32_t PackedSize,
                          std::uint32_t UnpackedSize) {
  FStream.next_in = const_cast<Bytef*>(Source);
  FStream.avail_in = PackedSize;
  if (FAutoReset && FStarted) {
    FZLibResult = inflateReset(&FStream);
    FSum = 1;
  }
  if (FZLibResult != Z_OK || !FStarted) return;
  FStream.next_out = Dest;
  FStream.avail_out = UnpackedSize;
  FZLibResult = inflate(&FStream, FFlushMode);
  Check(Source, static_cast<std::size_t>(FStream.next_in - Source), Dest,
        static_cast<std::size_t>(FStream.next_out - Dest));
  Source = FStream.next_in;
  Dest = FStream.next_out;
}

void TLZ77Decoder::Check(const std::uint8_t* taken, std::size_t takenSize, const std::uint8_t* produced,
                         std::size_t producedSize) {
  FSum = Adler32(FSum, produced, producedSize);
  // The check is the last four bytes of the stream, which may arrive over several calls.
  if (takenSize > 0) {
    const std::size_t keep = takenSize < 4 ? 4 - takenSize : 0;
    std::memmove(FLastTaken, FLastTaken + 4 - keep, keep);
    std::memcpy(FLastTaken + keep, taken + takenSize - (4 - keep), 4 - keep);
  }
  if (FZLibResult != Z_STREAM_END) return;
  const std::uint32_t stated = std::uint32_t{FLastTaken[0]} << 24 | std::uint32_t{FLastTaken[1]} << 16 |
                               std::uint32_t{FLastTaken[2]} << 8 | std::uint32_t{FLastTaken[3]};
  if (stated != FSum) FZLibResult = Z_DATA_ERROR;  // what zlib answers for a wrong check
}

}  // namespace skin
