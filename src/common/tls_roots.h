#pragma once
// Which certificate roots the HTTPS client trusts when no roots file is given. On Windows curl
// speaks Schannel and is told to use the system's certificate store (tls_roots_win32.cpp), so
// the program ships no bundle of its own; elsewhere curl's own default bundle is right
// (tls_roots_posix.cpp). Verification stays on either way.

namespace halvorn {

bool use_system_certificate_store();

}  // namespace halvorn
