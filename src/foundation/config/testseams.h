#pragma once

#include <QString>

// Test builds only (QUIB_TEST_SEAMS): how a test makes an installed copy of the
// program stand for another version and trust the test's local HTTPS service.
// In every other build these do nothing, so a player's copy reads no such file
// or variable.
namespace TestSeams {

bool enabled();

// The version a test gave this copy in the file "quib-test-version" beside the
// executable (digits and dots), so that one build can stand for two versions;
// empty when there is none.
QString versionOverride();

// Adds the certificates of the file named by QUIB_TEST_CA_FILE to the default
// TLS configuration.
void trustTestCertificates();

// How long the launcher may ask a phone for its Wi-Fi address, in ms, from
// QUIB_TEST_LOOKUP_BOUND_MS (at most ten minutes): a test that quits while a
// phone is asked makes the asking outlast any quit. 0 for the program's own.
int lookupBoundMs();

} // namespace TestSeams
