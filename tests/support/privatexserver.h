#pragma once

#include <QByteArray>

#include <sys/types.h>

namespace QuibTest {

// An Xvfb of the test's own, for tests that grab the pointer or change its
// speed: those are server-wide and would disturb tests running beside them.
// Start it before the application object so Qt connects to it.
class PrivateXServer
{
public:
    PrivateXServer() = default;
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer &) = delete;
    PrivateXServer &operator=(const PrivateXServer &) = delete;

    // Starts Xvfb (1920x1080) and points DISPLAY at it. False when it did not
    // come up within a few seconds.
    bool start();
    QByteArray display() const { return m_display; }

private:
    pid_t m_pid = -1;
    QByteArray m_display;
};

} // namespace QuibTest
