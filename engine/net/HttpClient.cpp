/*
 * Runs HTTP transfers on one worker thread with libcurl's multi interface and hands the results
 * back through MainThreadQueue. request() queues a job and wakes the worker, which starts up to
 * maxInFlight transfers, collects the finished ones and posts each callback. The mutex in the
 * shared state guards the queue, the ids and the stop flag. Posted callbacks hold that state by
 * shared pointer, so they can still consult it after the client is gone.
 */
#include "net/HttpClient.h"

#include "net/MainThreadQueue.h"
#include "platform/OpenUrl.h"

#include <algorithm>
#include <cctype>
#include <curl/curl.h>
#include <set>

struct HttpClient::Shared {
    std::mutex mutex;
    std::set<int> cancelled;
    int outstanding = 0;
    int nextId = 1;
    bool alive = true;
};

struct HttpClient::Job {
    int id = 0;
    HttpRequest request;
    Callback callback;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    bool tooLarge = false;
};

namespace {

void globalInit() {
    // A function-local static is initialised once even if several threads arrive together, so
    // curl's global setup is not repeated for each client.
    static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    (void)done;
}

// The size is tested before appending, so the body never grows past MAX_BODY; an answer of exactly
// that size is accepted.
size_t writeBody(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<std::pair<std::string*, bool*>*>(user);
    size_t n = size * count;
    if (body->first->size() + n > HttpClient::MAX_BODY) {
        *body->second = true;
        return 0; // aborts the transfer
    }
    body->first->append(data, n);
    return n;
}

} // namespace

// At least one transfer is allowed, since with 0 the worker would never take a job from the queue.
HttpClient::HttpClient(int maxInFlight)
    : maxInFlight(std::max(1, maxInFlight)), state(std::make_shared<Shared>()) {
    globalInit();
    // The queue must outlive this client (statics die in reverse order of construction).
    MainThreadQueue::shared();
    // Created before the thread starts, because workerLoop() reads it at once.
    multi = curl_multi_init();
    worker = std::thread([this] { workerLoop(); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(state->mutex);
        stopping = true;
        // Callbacks already posted but not yet run see this and are skipped.
        state->alive = false;
    }
    wake.notify_all();
    // The worker may be waiting on the condition variable or inside curl_multi_poll(), so both are
    // woken; the join must finish before the multi handle is freed.
    if (multi) curl_multi_wakeup(static_cast<CURLM*>(multi));
    if (worker.joinable()) worker.join();
    if (multi) curl_multi_cleanup(static_cast<CURLM*>(multi));
}

HttpClient& HttpClient::shared() {
    static HttpClient client(4);
    return client;
}

int HttpClient::request(HttpRequest request, Callback callback) {
    MainThreadQueue::shared().ensureRegistered();
    auto job = std::make_shared<Job>();
    job->request = std::move(request);
    job->callback = std::move(callback);
    {
        std::lock_guard lock(state->mutex);
        job->id = state->nextId++;
        // Counted from here until the posted result runs on the queue, so waiting jobs and
        // cancelled ones are included.
        ++state->outstanding;
        queue.push_back(job);
    }
    wake.notify_all();
    if (multi) curl_multi_wakeup(static_cast<CURLM*>(multi));
    return job->id;
}

// Only suppresses the callback: a transfer that is waiting or running carries on, and its result
// is dropped on delivery.
void HttpClient::cancel(int id) {
    std::lock_guard lock(state->mutex);
    state->cancelled.insert(id);
}

int HttpClient::outstanding() const {
    std::lock_guard lock(state->mutex);
    return state->outstanding;
}

void HttpClient::workerLoop() {
    CURLM* m = static_cast<CURLM*>(multi);
    std::vector<std::shared_ptr<Job>> running;

    auto finish = [&](const std::shared_ptr<Job>& job, HttpResponse response) {
        // The posted function captures this shared pointer instead of the client, which may be
        // destroyed before the queue runs it.
        auto st = state;
        auto callback = std::move(job->callback);
        int id = job->id;
        MainThreadQueue::shared().post(
            [st, id, callback = std::move(callback), response = std::move(response)] {
                bool run;
                {
                    std::lock_guard lock(st->mutex);
                    --st->outstanding;
                    run = st->alive && !st->cancelled.erase(id);
                }
                // Called with the mutex released, so the callback can itself call request() or
                // cancel() without deadlocking.
                if (run && callback) callback(response);
            });
    };

    for (;;) {
        std::vector<std::shared_ptr<Job>> starting;
        {
            std::unique_lock lock(state->mutex);
            // Sleeps only when nothing is running; otherwise the loop must go on driving the
            // transfers.
            if (running.empty()) wake.wait(lock, [&] { return stopping || !queue.empty(); });
            if (stopping) break;
            // With a limit of 4 and 3 running, one job starts and the rest stay queued in order.
            while (!queue.empty() && static_cast<int>(running.size() + starting.size()) < maxInFlight) {
                starting.push_back(queue.front());
                queue.pop_front();
            }
        }
        for (auto& job : starting) {
            const HttpRequest& r = job->request;
            // The browser's rule: http or https with a host and no blanks, so no other protocol and
            // no address curl would read differently from what the caller checked.
            if (!OpenUrl::isAllowed(r.url)) {
                // Early failures take the same route as finished transfers, so the callback still
                // comes from the queue and the outstanding count stays right.
                finish(job, HttpResponse{0, "", "Unsupported address"});
                continue;
            }
            CURL* e = curl_easy_init();
            if (!e) {
                finish(job, HttpResponse{0, "", "Out of memory"});
                continue;
            }
            job->easy = e;
            curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
            // Keeps curl from using signals for timeouts, which does not work well in a program
            // with several threads.
            curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
            // A redirect target is chosen by the server after the check above, so curl has to hold
            // it to the same two protocols.
            curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, r.followRedirects ? 1L : 0L);
            curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
            // The floor gives 1 ms, because curl takes 0 as no timeout at all. 30 seconds becomes
            // 30000 ms with connecting capped at 10000; 2.5 seconds gives 2500 for both.
            long timeoutMs = static_cast<long>(std::max(0.001, r.timeoutSeconds) * 1000);
            curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
            curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, std::min(timeoutMs, 10000L));
            curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
            curl_easy_setopt(e, CURLOPT_USERAGENT, "Velmora");
            std::string method = r.method;
            std::transform(method.begin(), method.end(), method.begin(),
                           [](unsigned char c) { return std::toupper(c); });
            if (method == "POST") {
                curl_easy_setopt(e, CURLOPT_POST, 1L);
                // The size must be set before COPYPOSTFIELDS, which copies at once; otherwise curl
                // would measure the text itself and stop at the first zero byte.
                curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
                curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, r.body.c_str());
            } else if (method == "HEAD") {
                curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
            } else if (method != "GET" && !method.empty()) {
                curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, method.c_str());
                if (!r.body.empty()) {
                    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
                    curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, r.body.c_str());
                }
            }
            // A header that fails the test is left out and the request goes ahead without it.
            for (const auto& [name, value] : r.headers) {
                // A header name or value with a line break would smuggle another header.
                if (name.find_first_of("\r\n:") != std::string::npos ||
                    value.find_first_of("\r\n") != std::string::npos)
                    continue;
                job->headers = curl_slist_append(job->headers, (name + ": " + value).c_str());
            }
            if (job->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, job->headers);
            // Points into the job, which stays alive through its entry in running. It is also
            // stored as the private pointer so that it can be found and deleted when the transfer
            // ends.
            auto* sink = new std::pair<std::string*, bool*>(&job->body, &job->tooLarge);
            curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, writeBody);
            curl_easy_setopt(e, CURLOPT_WRITEDATA, sink);
            curl_easy_setopt(e, CURLOPT_PRIVATE, sink);
            curl_multi_add_handle(m, e);
            running.push_back(job);
        }

        int still = 0;
        curl_multi_perform(m, &still);
        while (CURLMsg* msg = curl_multi_info_read(m, &still)) {
            if (msg->msg != CURLMSG_DONE) continue;
            // Handle and result are copied out now, since the message is no longer valid once the
            // handle is removed.
            CURL* e = msg->easy_handle;
            CURLcode code = msg->data.result;
            auto it =
                std::find_if(running.begin(), running.end(), [&](const auto& j) { return j->easy == e; });
            if (it == running.end()) continue;
            auto job = *it;
            running.erase(it);
            HttpResponse response;
            long status = 0;
            curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
            response.status = static_cast<int>(status);
            response.body = std::move(job->body);
            // Tested first, because stopping in writeBody() also makes curl report a write error,
            // which would hide the real reason.
            if (job->tooLarge) {
                response.error = "Answer too large";
            } else if (code != CURLE_OK) {
                // The library's generic text: its detailed buffer may name the address.
                response.error = curl_easy_strerror(code);
                response.status = 0;
            } else if (status >= 400) {
                // The status and body are kept here, so the caller can still read the server's
                // error page.
                response.error = "Status " + std::to_string(status);
            }
            void* priv = nullptr;
            curl_easy_getinfo(e, CURLINFO_PRIVATE, &priv);
            delete static_cast<std::pair<std::string*, bool*>*>(priv);
            // The handle leaves the multi handle before it is cleaned up, and the header list is
            // freed last because curl does not copy it.
            curl_multi_remove_handle(m, e);
            curl_easy_cleanup(e);
            curl_slist_free_all(job->headers);
            job->headers = nullptr;
            job->easy = nullptr;
            finish(job, std::move(response));
        }
        // Waits up to 100 ms for network activity; curl_multi_wakeup() in request() ends the wait
        // early so that a new job starts promptly.
        if (!running.empty()) curl_multi_poll(m, nullptr, 0, 100, nullptr);
    }

    // Shutting down: abandon what is still running.
    for (auto& job : running) {
        // No result is posted for these jobs, but their sinks, handles and header lists still have
        // to be released before the destructor frees the multi handle.
        void* priv = nullptr;
        curl_easy_getinfo(job->easy, CURLINFO_PRIVATE, &priv);
        delete static_cast<std::pair<std::string*, bool*>*>(priv);
        curl_multi_remove_handle(m, job->easy);
        curl_easy_cleanup(job->easy);
        curl_slist_free_all(job->headers);
    }
}
