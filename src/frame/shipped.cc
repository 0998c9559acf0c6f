#include "frame/shipped.h"

namespace mq {
namespace {

// This platform's own: as the source tree, or the Windows zip, holds them.
#ifdef _WIN32
constexpr std::string_view kManual = "README.txt in the zip";
constexpr std::string_view kSamplesHere = "examples\\ in the zip";
#else
constexpr std::string_view kManual = "man mq38util";
constexpr std::string_view kSamplesHere = "examples/ in the source tree";
#endif

}  // namespace

std::string_view ManualName() { return kManual; }

std::string_view SamplesFolder() {
  constexpr std::string_view given = MQ_SAMPLES;
  return given.empty() ? kSamplesHere : given;
}

}  // namespace mq
