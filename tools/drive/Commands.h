#pragma once

#include "tools/drive/Driver.h"

/// The words after a command's name. Asking for one that is missing or malformed fails the command.
class Arguments {
public:
    explicit Arguments(std::vector<std::string> words) : words(std::move(words)) {}

    size_t size() const { return words.size(); }
    const std::string& word(size_t index) const;
    /// From that word to the end of the line.
    std::string rest(size_t index) const;
    double number(size_t index) const;
    int integer(size_t index) const;
    engine::Vec2 point(size_t index) const;

private:
    std::vector<std::string> words;
};

/// The driver's language: a command a line, each answered by a JSON object. docs/testing.md lists the commands.
class Commands {
public:
    /// Returns the members to add to the answer.
    using Query = std::function<engine::Json(const Arguments&)>;
    using Order = std::function<void(const Arguments&)>;

    explicit Commands(Driver& driver);

    void addQuery(const std::string& name, Query query) { table[name] = std::move(query); }
    void addOrder(const std::string& name, Order order);

    /// False for blank lines and "#" comments, which get no answer.
    static bool isCommand(std::string_view line);
    engine::Json execute(const std::string& line);

private:
    void addTimeCommands();
    void addInputCommands();
    void addLookingCommands();
    void addWorldCommands();
    void expect(const Arguments& arguments) const;
    engine::Json grant(const Arguments& arguments) const;
    engine::Json notifications() const;
    engine::Json store(const Arguments& arguments) const;

    Driver& driver;
    std::map<std::string, Query> table;
    engine::Json lastAnswer;
};
