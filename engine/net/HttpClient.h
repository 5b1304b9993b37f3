#pragma once
// Asynchronous HTTP on a worker thread (libcurl). Answers are delivered on the main thread through
// MainThreadQueue::shared() at the next pump. A client runs at most `maxInFlight` requests at once
// (1 = strictly one after the other); more are queued. URLs are never traced: they may carry a
// signature or a key.

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

struct HttpRequest {
    HttpRequest() = default;
    HttpRequest(std::string url, std::string method = "GET", std::string body = "",
                std::vector<std::pair<std::string, std::string>> headers = {}, double timeoutSeconds = 30)
        : url(std::move(url)), method(std::move(method)), body(std::move(body)), headers(std::move(headers)),
          timeoutSeconds(timeoutSeconds) {}

    std::string url;
    std::string method = "GET";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    // Whole-transfer limit; the connection phase is limited to the same or 10 s, whichever is less.
    double timeoutSeconds = 30;
    // Off: a redirect answer is taken as it is (a client that must not leave its address).
    bool followRedirects = true;
};

struct HttpResponse {
    // HTTP status, 0 when no answer arrived.
    int status = 0;
    std::string body;
    // Empty on success; "Status N" for an HTTP error status (400 and up), else the transport error.
    std::string error;
    bool ok() const { return error.empty(); }
};

class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    explicit HttpClient(int maxInFlight = 4);
    // Stops the worker; requests still running are abandoned and their callbacks never run.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The client the game shares.
    static HttpClient& shared();

    // Returns a request id. Only http and https URLs are sent; others fail at once (delivered like
    // any answer). The callback runs on the main thread.
    int request(HttpRequest request, Callback callback);
    // Forgets a request: its callback will not run.
    void cancel(int id);
    // Requests queued or running whose answer has not been delivered yet.
    int outstanding() const;

    // Largest answer body kept; a longer one fails the request.
    static constexpr std::size_t MAX_BODY = 64u << 20;

private:
    struct Job;
    struct Shared;
    void workerLoop();

    int maxInFlight;
    // State the delivery tasks share with the client, so they stay safe after it is gone.
    std::shared_ptr<Shared> state;
    std::deque<std::shared_ptr<Job>> queue; // guarded by state->mutex
    std::condition_variable wake;
    bool stopping = false;
    void* multi = nullptr;
    std::thread worker;
};
