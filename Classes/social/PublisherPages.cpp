/*
 * Joins the configured host and a page's path, and has Java open the result; a failure is only
 * logged.
 */
#include "social/PublisherPages.h"

#include "engine/Engine.h"
#include "engine/java/Java.h"
#include "engine/net/ServiceSetting.h"
#include "playfab/Settings.h"

namespace PublisherPages {

std::string address(std::string_view path) {
    // Trailing slashes are dropped because paths such as kPurchaseNotice bring their own leading
    // one.
    std::string host = engine::serviceSetting("VELMORA_PUBLISHER_URL", playfab::Settings::current().baseUrl);
    while (host.ends_with('/')) host.pop_back();
    return host + std::string(path);
}

void open(std::string_view path) {
    const std::string page = address(path);
    if (!engine::java::openUrl(page)) engine::log("cannot open %s", page.c_str());
}

}  // namespace PublisherPages
