#include "services/WebRequest.h"

#include <curl/curl.h>

#include <mutex>

namespace services {

namespace {

void init_curl_once()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string const& empty_text()
{
    static std::string const empty;
    return empty;
}

struct Easy {
    CURL* handle { curl_easy_init() };
    ~Easy()
    {
        if (handle)
            curl_easy_cleanup(handle);
    }
};

}

std::unique_ptr<WebRequest> WebRequest::get(std::string url)
{
    init_curl_once();
    std::unique_ptr<WebRequest> request(new WebRequest(std::move(url)));
    request->m_thread = std::thread([raw = request.get()] { raw->run(); });
    return request;
}

WebRequest::WebRequest(std::string url)
    : m_url(std::move(url))
{
}

WebRequest::~WebRequest()
{
    m_cancelled = true;
    if (m_thread.joinable())
        m_thread.join();
}

bool WebRequest::succeeded() const
{
    return done() && m_succeeded;
}

std::string const& WebRequest::error() const
{
    return done() ? m_error : empty_text();
}

std::string const& WebRequest::bytes() const
{
    return done() ? m_bytes : empty_text();
}

void WebRequest::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

struct WebRequest::Transfer {
    static std::size_t on_bytes(char* data, std::size_t size, std::size_t count, void* self)
    {
        auto* request = static_cast<WebRequest*>(self);
        auto n = size * count;
        // Returning less than was given makes curl stop with a write error.
        if (request->m_cancelled || request->m_bytes.size() + n > max_bytes)
            return 0;
        request->m_bytes.append(data, n);
        return n;
    }

    // curl calls this at least once a second, also while connecting or
    // waiting for an answer, so a cancel takes effect promptly.
    static int on_progress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
    {
        return static_cast<WebRequest*>(self)->m_cancelled ? 1 : 0;
    }
};

void WebRequest::run()
{
    Easy easy;
    char message[CURL_ERROR_SIZE] = {};
    CURLcode code = CURLE_FAILED_INIT;
    if (easy.handle) {
        auto* h = easy.handle;
        curl_easy_setopt(h, CURLOPT_URL, m_url.c_str());
        curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "file,http,https");
        curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, 15L);
        curl_easy_setopt(h, CURLOPT_TIMEOUT, 60L);
        curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(max_bytes));
        curl_easy_setopt(h, CURLOPT_USERAGENT, "footquiz");
        curl_easy_setopt(h, CURLOPT_ERRORBUFFER, message);
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Transfer::on_bytes);
        curl_easy_setopt(h, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &Transfer::on_progress);
        curl_easy_setopt(h, CURLOPT_XFERINFODATA, this);
        curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
        code = curl_easy_perform(h);
    }

    if (code != CURLE_OK) {
        m_error = message[0] ? message : curl_easy_strerror(code);
        if (m_bytes.size() >= max_bytes || code == CURLE_FILESIZE_EXCEEDED)
            m_error += " (larger than the limit)";
    } else {
        long status = 0;
        curl_easy_getinfo(easy.handle, CURLINFO_RESPONSE_CODE, &status);
        if (status >= 400)
            m_error = "HTTP " + std::to_string(status);
        else
            m_succeeded = true;
    }
    if (!m_succeeded)
        m_bytes.clear();
    m_done.store(true, std::memory_order_release);
}

}
