#pragma once

#include <string>
#include <string_view>

/// The publisher's web pages: the legal notice of purchases, the terms of service and the privacy policy. Their host
/// is a setting, VELMORA_PUBLISHER_URL, and by default the game's own backend, which serves them.
namespace PublisherPages {

constexpr std::string_view kPurchaseNotice = "/zrq/kr/instantpurchase.php";

/// The page's full address.
std::string address(std::string_view path);
/// Opens the page in the device's browser.
void open(std::string_view path);

}  // namespace PublisherPages
