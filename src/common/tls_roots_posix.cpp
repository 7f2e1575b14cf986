#include "common/tls_roots.h"

namespace halvorn {

bool use_system_certificate_store() { return false; }

}  // namespace halvorn
