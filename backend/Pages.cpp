/*
 * Builds small HTML documents from texts compiled into the program. The lookup in find uses a
 * fixed table keyed by language and page name, and html puts the page it finds into a frame that
 * the store page shares. Nothing is read from disk, and each call returns a fresh string.
 */
#include "backend/Pages.h"

#include <map>
#include <utility>

namespace backend {
namespace {

// Both texts go into the document as they stand, so the body is written as HTML and a special
// character in either must already be escaped.
struct Page {
    const char* title;
    const char* body;
};

// The notice of purchases is shown to every player, so it speaks both languages.
const std::map<std::pair<std::string, std::string>, Page>& pages() {
    // Built on the first call, which C++ guards against several threads at once, and constant from
    // then on, so lookups need no lock. The keys must match the captures of Pages::kRoute: a page
    // under a new name or language needs the route widened too.
    static const std::map<std::pair<std::string, std::string>, Page> kPages = {
        {{"kr", "instantpurchase"},
         {"유료 구매 안내 / Purchases",
          "<h2>유료 구매 안내</h2>"
          "<p>코인 묶음, 광고 제거, 스타터 팩은 앱 마켓을 통해 결제됩니다. 결제가 완료된 뒤에만 게임에 지급되며, "
          "취소되거나 실패한 결제에는 아무것도 지급되지 않습니다.</p>"
          "<p>사용하지 않은 상품은 구매 후 7일 이내에 앱 마켓의 정책에 따라 환불을 요청할 수 있습니다. "
          "광고 제거는 한 번 구매하면 영구히 적용되며, 설정의 \"구매 복원\"으로 다시 받을 수 있습니다.</p>"
          "<h2>Purchases</h2>"
          "<p>Coin packs, the removal of ads and the starter pack are paid through the app store. Goods reach the "
          "game only once a payment has gone through; a cancelled or failed payment gives nothing.</p>"
          "<p>Goods that have not been used can be refunded within 7 days of the purchase, as the app store's rules "
          "allow. The removal of ads is yours for good, and \"Restore purchases\" in the settings brings it "
          "back.</p>"}},
        {{"kr", "terms"},
         {"서비스 이용약관",
          "<h2>서비스 이용약관</h2>"
          "<p>Velmora는 무료로 즐길 수 있는 게임이며, 일부 상품은 유료로 구매할 수 있습니다.</p>"
          "<p>게임 안의 코인, 진주, 부스터는 게임 안에서만 쓸 수 있고 현금으로 바꿀 수 없습니다. "
          "다른 플레이어를 괴롭히거나 게임을 부정하게 이용하면 이용이 제한될 수 있습니다.</p>"
          "<p>약관이 바뀌면 게임 안에서 미리 알려 드립니다.</p>"}},
        {{"en", "terms"},
         {"Terms of service",
          "<h2>Terms of service</h2>"
          "<p>Velmora is free to play; some goods can be bought for money.</p>"
          "<p>Coins, pearls and boosters serve only inside the game and cannot be exchanged for money. Harassing "
          "other players or cheating may end a player's access to the game.</p>"
          "<p>When these terms change, the game says so beforehand.</p>"}},
        {{"kr", "privacy"},
         {"개인정보 처리방침",
          "<h2>개인정보 처리방침</h2>"
          "<p>게임은 진행 상황을 저장하고 친구와 함께 즐기기 위해 설치 식별자, 로그인한 계정의 이름과 사진, "
          "게임 기록을 보관합니다.</p>"
          "<p>이 정보는 게임을 제공하는 데에만 쓰이며 판매하지 않습니다. 설정에서 계정을 끊고 데이터를 지울 수 "
          "있습니다.</p>"}},
        {{"en", "privacy"},
         {"Privacy policy",
          "<h2>Privacy policy</h2>"
          "<p>To keep a player's progress and let friends play together, the game keeps an installation id, the name "
          "and picture of the account that logged in, and the game's records.</p>"
          "<p>This serves only to run the game and is never sold. The settings disconnect the account and erase the "
          "data.</p>"}},
    };
    return kPages;
}

std::string html(const char* lang, const Page& page) {
    // Starting from a std::string makes each + append text; two plain literals could not be added.
    return std::string("<!DOCTYPE html>\n<html lang=\"") + lang +
           "\"><head><meta charset=\"utf-8\"><meta name=\"viewport\" content=\"width=device-width\"><title>" +
           page.title + "</title></head>\n<body>" + page.body + "</body></html>\n";
}

}  // namespace

std::optional<std::string> Pages::find(const std::string& language, const std::string& page) {
    const auto found = pages().find({language, page});
    // The route accepts more than the table holds: "en" with "instantpurchase" matches the pattern
    // but has no entry, and ends here.
    if (found == pages().end()) return std::nullopt;
    // The address says "kr", but HTML names the Korean language "ko". Whatever else has passed the
    // lookup is "en".
    return html(language == "kr" ? "ko" : "en", found->second);
}

std::string Pages::store() {
    // The document as a whole is declared English, so the Korean paragraphs carry a language mark
    // of their own.
    static const Page kStore = {
        "Velmora",
        "<h1>Velmora</h1>"
        "<p>A bubble shooter at sea: aim, match three bubbles of a colour and sail on from harbour to harbour.</p>"
        "<p>Thank you for rating the game! Every rating helps the crew.</p>"
        "<p lang=\"ko\">바다 위의 버블 슈터: 조준하고, 같은 색 버블 세 개를 맞추고, 항구에서 항구로 항해하세요.</p>"
        "<p lang=\"ko\">게임을 평가해 주셔서 감사합니다!</p>"};
    return html("en", kStore);
}

}  // namespace backend
