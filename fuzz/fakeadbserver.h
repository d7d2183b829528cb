#pragma once

// The adb server of the fuzz targets: plain sockets in a thread of their own,
// sharing no code with the client. Each connection gets a scripted answer (the
// next in turn, nothing once they are used up, or the same for all), after which
// the server ends its side or, when the answer says so, falls silent. Connections stay open until the next
// script, so the client's writes never meet a reset.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace FuzzAdb {

struct Answer
{
    std::string bytes;
    bool silent = false;
    // Then these bytes again and again until this many have gone (a flood),
    // or the client goes away.
    std::string flood;
    size_t floodBytes = 0;
};

class FakeAdbServer
{
public:
    // AfterRequest: an answer waits for the first bytes of the client's request.
    enum class Sends { AtOnce, AfterRequest };

    explicit FakeAdbServer(Sends when = Sends::AtOnce)
        : m_when(when)
    {}

    // Listens on a free loopback port, which it returns; aborts when it cannot.
    int start()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), length) != 0 ||
            ::listen(m_listener, 16) != 0 ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            std::abort();
        std::thread([this]() { serve(); }).detach();
        return ntohs(address.sin_port);
    }

    // Closes the connections of the last script and takes the next: answers in
    // turn, or one answer for every connection.
    void reset(std::deque<Answer> answers) { take(std::move(answers), false); }
    void reset(const Answer &answer) { take({answer}, true); }

private:
    void take(std::deque<Answer> answers, bool repeat)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (int fd : m_open)
            ::close(fd);
        m_open.clear();
        m_answers = std::move(answers);
        m_repeat = repeat;
    }

    void serve()
    {
        for (;;) {
            const int fd = ::accept(m_listener, nullptr, nullptr);
            if (fd < 0)
                continue;
            if (m_when == Sends::AfterRequest) {
                char request[64];
                (void)::recv(fd, request, sizeof request, 0);
            }
            std::lock_guard<std::mutex> lock(m_mutex);
            Answer answer;
            if (!m_answers.empty()) {
                answer = m_answers.front();
                if (!m_repeat)
                    m_answers.pop_front();
            }
            bool open = sendAll(fd, answer.bytes.data(), answer.bytes.size());
            // The repeated bytes go out in blocks, as a server that floods writes them.
            std::string block;
            while (!answer.flood.empty() && block.size() < 64 * 1024)
                block += answer.flood;
            for (size_t sent = 0; open && !block.empty() && sent < answer.floodBytes; sent += block.size())
                open = sendAll(fd, block.data(), std::min(block.size(), answer.floodBytes - sent));
            if (!answer.silent)
                ::shutdown(fd, SHUT_WR);
            m_open.push_back(fd);
        }
    }

    static bool sendAll(int fd, const char *data, size_t size)
    {
        for (size_t sent = 0; sent < size;) {
            const ssize_t n = ::send(fd, data + sent, size - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            sent += size_t(n);
        }
        return true;
    }

    const Sends m_when;
    int m_listener = -1;
    std::mutex m_mutex;
    std::deque<Answer> m_answers;
    bool m_repeat = false;
    std::vector<int> m_open;
};

} // namespace FuzzAdb
