#include "services/RecordingPlatform.h"

namespace services {

void RecordingPlatform::quit()
{
    m_quit_requested = true;
}

void RecordingPlatform::open_url(std::string const& url)
{
    m_opened_urls.push_back(url);
}

void RecordingPlatform::reset()
{
    m_opened_urls.clear();
    m_quit_requested = false;
}

}
