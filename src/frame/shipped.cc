#include "frame/shipped.h"

namespace mq {

std::string_view ManualName() { return MQ_MANUAL; }
std::string_view SamplesFolder() { return MQ_SAMPLES; }

}  // namespace mq
