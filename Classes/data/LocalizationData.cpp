#include "data/LocalizationData.h"

using namespace engine;

namespace {

/// Collects the <string id="key">text</string> elements of a document.
class LocMaker final : public XmlHandler {
public:
    void startElement(const std::string& name, const Attributes& attributes) override {
        const bool isString = name == "string" && !attributes.empty() && attributes.front().first == "id";
        currentKey = isString ? attributes.front().second : "";
        currentText.clear();
    }

    void text(const std::string& content) override { currentText = content; }

    void endElement(const std::string& name) override {
        if (name == "string" && !currentKey.empty()) table[std::exchange(currentKey, "")] = currentText;
    }

    std::unordered_map<std::string, std::string> table;

private:
    std::string currentKey;
    std::string currentText;
};

/// Unlike other files, a string table may have a variant for English too.
std::string languageVariant(const std::string& path) {
    const std::string& language = Environment::get().languageCode();
    if (language.empty()) return path;
    const std::string variant = std::string(path).insert(path.rfind('.'), "-" + language);
    return files().isFileExist(variant) ? variant : path;
}

}  // namespace

LocalizationData* LocalizationData::getInstance() { return singleton<LocalizationData>(); }

void LocalizationData::loadSmallStrings() { getInstance()->smallTable = loadStrings("small_strings.xml"); }

void LocalizationData::loadMainStrings() { getInstance()->mainTable = loadStrings("localization/strings.xml"); }

LocalizationData::Table LocalizationData::loadStrings(const std::string& path) {
    LocMaker maker;
    parseXmlFile(languageVariant(path), maker);
    return std::move(maker.table);
}

std::string LocalizationData::getLocStr(const std::string& key) {
    if (key.empty()) return key;
    const std::string id = toLowerString(key);
    for (const Table* table : {&getInstance()->smallTable, &getInstance()->mainTable}) {
        const auto found = table->find(id);
        if (found != table->end() && !found->second.empty()) return found->second;
    }
    // Layouts also hold placeholders such as "0" or "00:00", which are not keys that somebody forgot.
    if (id.front() >= 'a' && id.front() <= 'z') reportMissing("string", key);
    return key;
}

std::string LocalizationData::getLocStrMultiline(const std::string& key) {
    constexpr std::string_view kBreak = "\\n";
    // One pass: a line break cannot form a new escape with its neighbours, so nothing is missed.
    const std::string text = getLocStr(key);
    std::string lines;
    lines.reserve(text.size());
    size_t from = 0;
    for (size_t at = text.find(kBreak); at != std::string::npos; at = text.find(kBreak, from)) {
        lines.append(text, from, at - from).push_back('\n');
        from = at + kBreak.size();
    }
    return lines.append(text, from);
}
