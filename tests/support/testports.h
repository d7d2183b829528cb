#pragma once

#include <QtGlobal>

namespace QuibTest {

// A local TCP port nobody listens on, for code that takes a port number rather
// than a listening socket. Chosen below the kernel's ephemeral range, so the
// outgoing connections of tests running beside this one (and the port-0
// listeners they open) cannot take it between the choice and its use; at least
// 100 ports below the range's top, for code that retries 100 higher.
quint16 freePort();

} // namespace QuibTest
