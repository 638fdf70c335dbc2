/*
 * Runs curl transfers on one worker thread and hands their results back to the main thread. A
 * request is checked and given an id, its callback is stored in m_pending, and the request alone
 * goes to the worker's locked queue. The worker moves queued jobs into a curl multi handle, drives
 * them, and posts a response for each finished or failed one. That response is matched to its
 * callback by id, so cancelling means removing the entry. Shutdown joins the worker before curl's
 * global state is released.
 */
#include "platform/HttpClient.h"

#include <curl/curl.h>

#include <chrono>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/Log.h"
#include "platform/MainThread.h"

namespace plat {
namespace {

constexpr long kDefaultTimeoutMs = 30000;
// How long the worker sleeps in one poll when nothing wakes it.
constexpr int kPollMs = 1000;

HttpClient* g_instance = nullptr;

// Searching backwards from position 0 can only match at the start, so the rest of the text is not
// scanned.
bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

bool hasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

// True when the weak pointer was made from a shared one at some point, even
// if that one has gone; a default-constructed one was never bound.
bool isBound(const std::weak_ptr<const void>& owner) {
  // Compares ownership, not lifetime: expired() is true for both an empty pointer and one whose
  // object has gone, and only the latter must suppress a callback.
  const std::weak_ptr<const void> none;
  return owner.owner_before(none) || none.owner_before(owner);
}

struct Job {
  unsigned id = 0;
  HttpRequest request;
};

// One transfer in flight; lives on the heap so curl may keep pointers into it.
struct Transfer {
  unsigned id = 0;
  HttpRequest request;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string body;
  bool tooLarge = false;
  // Zero-filled, so a first byte of zero later means curl left no detailed message.
  char error[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    // The handle goes first because it still refers to the header list.
    if (easy) curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
  }
};

size_t writeBody(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const size_t n = size * count;
  // Checked before appending, so the stored body never exceeds the limit; a body of exactly
  // kMaxBodyBytes is accepted.
  if (transfer->body.size() + n > HttpClient::kMaxBodyBytes) {
    transfer->tooLarge = true;
    return 0;  // makes curl fail the transfer
  }
  transfer->body.append(data, n);
  return n;
}

}  // namespace

// The mutex guards jobs and stopping. The multi handle is driven by the worker thread; other
// threads only wake it, until the join makes cleanup possible.
struct HttpClient::Worker {
  using Post = std::function<void(unsigned, HttpResponse)>;

  explicit Worker(Post post) : post(std::move(post)) {
    // Must be set before the thread starts, since run() reads it without the lock.
    multi = curl_multi_init();
    thread = std::thread([this] { run(); });
  }

  ~Worker() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      // Shutdown order matters: set the flag, wake the poll so it is noticed promptly, join, and
      // only then free the handle the thread was using.
      stopping = true;
    }
    if (multi) curl_multi_wakeup(multi);
    if (thread.joinable()) thread.join();
    if (multi) curl_multi_cleanup(multi);
  }

  void push(Job job) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      jobs.push_back(std::move(job));
    }
    // A wakeup sent while the worker is not polling makes its next poll return at once, so a job
    // pushed between the swap and the poll is not left waiting.
    if (multi) curl_multi_wakeup(multi);
  }

  void run() {
    if (!multi) {
      // No transfer engine: fail every request instead of leaving it hanging.
      failQueuedUntilStopped();
      return;
    }
    for (;;) {
      std::deque<Job> incoming;
      {
        std::lock_guard<std::mutex> lock(mutex);
        // Stopping is tested before the queue is taken, so jobs still waiting are dropped without
        // a response.
        if (stopping) break;
        // Swapping keeps the lock short; transfers are set up after it is released, and push()
        // does not wait for curl.
        incoming.swap(jobs);
      }
      for (Job& job : incoming) start(std::move(job));
      int running = 0;
      curl_multi_perform(multi, &running);
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        // The message fields are read as arguments before finish() removes the handle, which
        // invalidates the message.
        if (msg->msg == CURLMSG_DONE) finish(msg->easy_handle, msg->data.result);
      }
      // Returns on socket activity, a curl timer, a wakeup or the time limit, whichever comes
      // first.
      curl_multi_poll(multi, nullptr, 0, kPollMs, nullptr);
    }
    // Handles must leave the multi handle before clearing the map, whose Transfer destructors
    // clean them up.
    for (auto& entry : active) curl_multi_remove_handle(multi, entry.first);
    active.clear();
  }

  void failQueuedUntilStopped() {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
      if (stopping) return;
      std::deque<Job> incoming;
      incoming.swap(jobs);
      // Responses are posted without the lock, so push() can proceed; it is taken again before
      // stopping and jobs are read.
      lock.unlock();
      for (Job& job : incoming) fail(job.id, job.request.tag, "no transfer engine");
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      lock.lock();
    }
  }

  // Leaves succeeded false and statusCode 0, which tells the callback that no HTTP answer exists.
  void fail(unsigned id, const std::string& tag, const std::string& why) {
    HttpResponse response;
    response.tag = tag;
    response.errorText = why;
    post(id, std::move(response));
  }

  void start(Job job) {
    auto transfer = std::make_unique<Transfer>();
    transfer->id = job.id;
    transfer->request = std::move(job.request);
    // Refers to the heap copy, whose address stays the same when the owning pointer moves into the
    // map.
    const HttpRequest& request = transfer->request;
    transfer->easy = curl_easy_init();
    CURL* easy = transfer->easy;
    if (!easy) {
      plat::log("[HttpClient] cannot start a transfer to %s", request.url.c_str());
      fail(transfer->id, request.tag, "cannot start a transfer");
      return;
    }
    for (const std::string& header : request.headers)
      transfer->headers = curl_slist_append(transfer->headers, header.c_str());
    // No waiting for "100 Continue" before a large body.
    if (request.type == HttpRequest::Type::Post)
      transfer->headers = curl_slist_append(transfer->headers, "Expect:");

    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A 3xx answer therefore arrives as a failed response carrying that status.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // Straight to the address asked for, whatever proxy the environment names.
    curl_easy_setopt(easy, CURLOPT_PROXY, "");
    // Keeps curl from using signals, which are unsuitable for timeouts in a threaded program.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, request.timeoutMs > 0 ? request.timeoutMs : kDefaultTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
    if (request.type == HttpRequest::Type::Post) {
      curl_easy_setopt(easy, CURLOPT_POST, 1L);
      // The explicit size lets the body contain zero bytes. Curl does not copy the data set next,
      // so it must stay unchanged in the Transfer until the end.
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
    } else {
      curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    // On failure the local pointer still owns the transfer and frees it on return, after fail()
    // has used its tag.
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
      plat::log("[HttpClient] cannot queue a transfer to %s", request.url.c_str());
      fail(transfer->id, request.tag, "cannot queue a transfer");
      return;
    }
    active.emplace(easy, std::move(transfer));
  }

  void finish(CURL* easy, CURLcode result) {
    auto found = active.find(easy);
    if (found == active.end()) return;
    // Taking ownership here keeps the handle and error buffer alive for the reads below; both are
    // freed when this function returns.
    std::unique_ptr<Transfer> transfer = std::move(found->second);
    active.erase(found);
    curl_multi_remove_handle(multi, easy);

    HttpResponse response;
    response.tag = transfer->request.tag;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.statusCode);
    // The size limit is tested first, because curl reports it merely as a write error. A 404
    // passes the first two tests and gets "HTTP status 404".
    if (transfer->tooLarge) {
      response.errorText = "answer body over " + std::to_string(HttpClient::kMaxBodyBytes) + " bytes";
    } else if (result != CURLE_OK) {
      response.errorText = transfer->error[0] ? transfer->error : curl_easy_strerror(result);
    } else if (response.statusCode < 200 || response.statusCode > 299) {
      response.errorText = "HTTP status " + std::to_string(response.statusCode);
    }
    response.succeeded = response.errorText.empty();
    // Handed over on failure too, so a callback can read the body of an error answer or whatever
    // part arrived.
    response.body = std::move(transfer->body);
    post(transfer->id, std::move(response));
  }

  Post post;
  CURLM* multi = nullptr;
  std::mutex mutex;
  std::deque<Job> jobs;
  bool stopping = false;
  // Worker thread only.
  std::map<CURL*, std::unique_ptr<Transfer>> active;
  std::thread thread;
};

HttpClient* HttpClient::getInstance() {
  if (!g_instance) g_instance = new HttpClient();
  return g_instance;
}

void HttpClient::destroyInstance() {
  delete g_instance;
  g_instance = nullptr;
}

HttpClient::HttpClient() {
  // Precedes the worker, whose constructor already makes curl calls.
  curl_global_init(CURL_GLOBAL_DEFAULT);
  std::weak_ptr<int> alive = m_alive;
  m_worker = std::make_unique<Worker>([this, alive](unsigned id, HttpResponse response) {
    runOnMainThread([this, alive, id, response = std::move(response)] {
      // This check and the destructor both belong to the main thread, so the client cannot
      // disappear between the check and the delivery.
      if (alive.lock()) deliver(id, response);
    });
  });
}

HttpClient::~HttpClient() {
  // Joins the worker first; curl's global cleanup must not run while another thread is using the
  // library.
  m_worker.reset();
  m_pending.clear();
  curl_global_cleanup();
  if (g_instance == this) g_instance = nullptr;
}

unsigned HttpClient::send(HttpRequest request, HttpCallback callback, std::weak_ptr<const void> owner) {
  if (!startsWith(request.url, "http://") && !startsWith(request.url, "https://")) {
    plat::log("[HttpClient] refused url \"%s\"", request.url.c_str());
    return 0;
  }
  for (const std::string& header : request.headers) {
    // A line break would end this header and begin another one in the request.
    if (hasLineBreak(header)) {
      plat::log("[HttpClient] refused a header with a line break for %s", request.url.c_str());
      return 0;
    }
  }
  const unsigned id = m_nextId++;
  // Zero means refused, so after the counter wraps numbering resumes at 1.
  if (m_nextId == 0) m_nextId = 1;
  Pending pending;
  pending.callback = std::move(callback);
  pending.hasOwner = isBound(owner);
  pending.owner = std::move(owner);
  m_pending[id] = std::move(pending);
  m_worker->push(Job{id, std::move(request)});
  return id;
}

// Drops the callback but does not stop the transfer; its response later finds no entry and is
// ignored.
void HttpClient::cancel(unsigned id) { m_pending.erase(id); }

void HttpClient::deliver(unsigned id, const HttpResponse& response) {
  auto found = m_pending.find(id);
  if (found == m_pending.end()) return;  // cancelled
  Pending pending = std::move(found->second);
  // Erased before the call, so pendingCount() no longer includes this request when its callback
  // runs.
  m_pending.erase(found);
  // The callback may destroy the client or send again: touch no member below.
  if (pending.hasOwner) {
    // Holding the lock result keeps the owner alive until the callback returns.
    std::shared_ptr<const void> owner = pending.owner.lock();
    if (!owner) return;
    if (pending.callback) pending.callback(response);
    return;
  }
  if (pending.callback) pending.callback(response);
}

}  // namespace plat
