#pragma once
// A loopback HTTP server for tests: it answers every request with a fixed response, accepts
// connections and never answers, or holds every request until release() and answers then (a
// slow server whose answer the test times in frames). It serves until it is destroyed.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

namespace test {

class LoopbackServer {
public:
    enum class Mode { Answer, Silent, Held };

    LoopbackServer(Mode mode, std::string response = "")
        : mode_(mode), response_(std::move(response)) {
        listen_fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listen_fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listen_fd_, 8);
        socklen_t len = sizeof addr;
        ::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        [[maybe_unused]] int rc = ::pipe(wake_);
        thread_ = std::thread([this] { serve(); });
    }

    ~LoopbackServer() {
        [[maybe_unused]] auto n = ::write(wake_[1], "x", 1);
        thread_.join();
        for (int fd : clients_) ::close(fd);
        ::close(listen_fd_);
        ::close(wake_[0]);
        ::close(wake_[1]);
    }

    /// A held server answers the requests it holds, and every later one at once.
    void release() { [[maybe_unused]] auto n = ::write(wake_[1], "r", 1); }

    int port() const { return port_; }
    std::string url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    /// "HTTP/1.1 <status>" with `body`, closing the connection after it.
    static std::string response(int status, const std::string& reason, const std::string& body) {
        return "HTTP/1.1 " + std::to_string(status) + " " + reason +
               "\r\nContent-Type: text/html\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    }

    /// A port on which nothing listens.
    static int closed_port() {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(fd);
        return ntohs(addr.sin_port);
    }

private:
    void serve() {
        for (;;) {
            pollfd fds[2] = {{wake_[0], POLLIN, 0}, {listen_fd_, POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0) return;
            if (fds[0].revents) {
                char byte = 'x';
                if (::read(wake_[0], &byte, 1) != 1 || byte != 'r') return;
                mode_ = Mode::Answer;
                for (int held : clients_) answer(held);
                clients_.clear();
                continue;
            }
            if (!(fds[1].revents & POLLIN)) continue;
            int client = ::accept(listen_fd_, nullptr, nullptr);
            if (client < 0) continue;
            if (mode_ == Mode::Silent) {
                clients_.push_back(client);
                continue;
            }
            if (!read_request(client)) {
                ::close(client);
                return;
            }
            if (mode_ == Mode::Held) {
                clients_.push_back(client);
                continue;
            }
            answer(client);
        }
    }

    void answer(int client) {
        std::size_t sent = 0;
        while (sent < response_.size()) {
            ssize_t n =
                ::send(client, response_.data() + sent, response_.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<std::size_t>(n);
        }
        ::close(client);
    }

    // Reads up to the blank line that ends the request head; false when told to stop.
    bool read_request(int client) {
        std::string head;
        char buffer[1024];
        while (head.find("\r\n\r\n") == std::string::npos) {
            pollfd fds[2] = {{wake_[0], POLLIN, 0}, {client, POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0 || fds[0].revents) return false;
            ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) return true;
            head.append(buffer, static_cast<std::size_t>(n));
        }
        return true;
    }

    Mode mode_;
    std::string response_;
    int listen_fd_ = -1;
    int port_ = 0;
    int wake_[2] = {-1, -1};
    std::vector<int> clients_;
    std::thread thread_;
};

}  // namespace test
