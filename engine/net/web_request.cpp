/*
 * Stores the outcome of a request; an abort is a finish with status 0, skipped once an outcome
 * exists.
 */
#include "engine/net/web_request.h"

namespace marbo {

void WebRequest::Abort() {
    if (m_done) return;
    m_aborted = true;
    Finish(0, {}, "aborted");
}

void WebRequest::Finish(long status, std::string body, std::string error) {
    m_done = true;
    m_status = status;
    m_body = std::move(body);
    m_error = std::move(error);
}

}  // namespace marbo
