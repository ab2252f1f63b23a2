// A tutorial screen that follows the common pattern and nothing more: a hole and the hand over a node of the scene,
// closed by a tap after a delay.
#pragma once

#include "tests/support/TemporaryFolder.h"
#include "tutorial/TutorialBase.h"

class ProbeTutor final : public TutorialBase {
public:
    static constexpr auto kLayout = "tutorial/probe_tutor";
    static constexpr float kCloseDelay = 1.0f;

    /// The screen's layout, written into a data overlay.
    static void writeLayout(TemporaryFolder& overlay);

    explicit ProbeTutor(std::string name, Traits traits = {}, std::string target = "ball_0")
        : TutorialBase(std::move(name), traits), target(std::move(target)) {}

    void showTutor(engine::Node* holder) override;

    int loads = 0;

protected:
    void loadTutor() override;
    void releaseTutor() override { releasePattern(); }
    void onClose() override { closeAfter(kCloseDelay); }

private:
    std::string target;
};
