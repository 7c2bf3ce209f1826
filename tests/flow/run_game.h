#pragma once
// A headless run of the game's executable entry point from its first scene, as a player's
// command line would start it; returns the run's report.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/register_content.h"
#include "engine/app/app.h"

namespace test {

/// Runs the game with `args` on `data_dir` and the report written to `report`; the run must
/// exit with 0.
inline nlohmann::json run_game(const std::filesystem::path& data_dir,
                               const std::filesystem::path& report,
                               const std::vector<std::string>& args) {
    std::vector<std::string> all = {"--headless", "--data-dir",    data_dir.string(),
                                    "--report",   report.string(), "--log-level",
                                    "off"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<const char*> argv{"dustdrift"};
    for (const auto& a : all) argv.push_back(a.c_str());
    engine::AppSetup setup;
    setup.register_content = content::register_content;
    setup.first_scene = content::first_scene();
    EXPECT_EQ(engine::run_app(static_cast<int>(argv.size()), argv.data(), setup), 0);
    std::ifstream in(report);
    return nlohmann::json::parse(in);
}

}  // namespace test
