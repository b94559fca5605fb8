#pragma once

#include <memory>

namespace velorun {

// Sends the screen states of the small menu panels; one instance, made on first use.
class ChangewindowManager {
  public:
    static constexpr int kCustomState = 3;
    static constexpr int kSettingsState = 4;
    static constexpr int kPauseState = 5;
    static constexpr int kRecordState = 6;

    static ChangewindowManager& Instance();

    int changeIndex = 0;  // kept for the record; nothing reads it

    void ChangeThree();
    void ChangeFour();
    void ChangeFree();
    void ChangeSix();

  private:
    static void send(int state);
    static std::unique_ptr<ChangewindowManager> instance;
};

}  // namespace velorun
