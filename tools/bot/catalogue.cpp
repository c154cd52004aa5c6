#include "tools/bot/catalogue.h"

const std::vector<DemoSpec>& DemoCatalogue() {
  static const std::vector<DemoSpec> catalogue = [] {
    std::vector<DemoSpec> specs;
    BotPlan kirane;
    kirane.sides = {0};
    kirane.readTalk = true;
    kirane.joinStage = 2;
    specs.push_back({"kirane", kirane, 13});
    BotPlan sova;
    sova.sides = {1};
    specs.push_back({"sova", sova, 29});
    BotPlan gameOver;
    gameOver.sides = {0};
    gameOver.throwLivesStage = 0;
    specs.push_back({"game-over", gameOver, 7});
    return specs;
  }();
  return catalogue;
}
