#include "doorlib/temporary_names.h"

namespace mq {

std::string TemporaryPrefix(std::string_view base) {
  return "." + std::string(base) + ".mq-";
}

}  // namespace mq
