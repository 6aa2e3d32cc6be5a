// The README's usage blocks and the executables' --help list the same options, mode by mode.
#include <array>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

using OptionSet = std::set<std::string>;

std::string RunCommand(const std::string& command, int& status) {
    std::string out;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        status = -1;
        return out;
    }
    std::array<char, 4096> buf{};
    size_t n = 0;
    while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0) {
        out.append(buf.data(), n);
    }
    status = pclose(pipe);
    return out;
}

void AddOptions(const std::string& text, OptionSet& out) {
    static const std::regex option("--[a-z][a-z0-9-]*");
    for (std::sregex_iterator it(text.begin(), text.end(), option), end; it != end; ++it) {
        out.insert(it->str());
    }
}

// The options of a --help page: the names at the start of each option line, --help aside.
OptionSet HelpOptions(const std::string& help) {
    OptionSet out;
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("  -", 0) != 0) {
            continue;
        }
        std::istringstream words(line);
        std::string names;
        words >> names;
        AddOptions(names, out);
    }
    out.erase("--help");
    return out;
}

// The options of the README's usage blocks by command ("horde", "horde-sim", "horde-sim
// --balance"): a code line starting with build/release/app/<executable>, its continuation
// lines (code lines starting with '['), comments after '#' left out. A mode's switch is one of
// its own options and of the plain command's.
std::map<std::string, OptionSet> ReadmeOptions(const std::string& path) {
    std::map<std::string, OptionSet> out;
    std::ifstream file(path);
    static const std::regex command(
        R"(^    build/release/app/(horde-sim|horde)(\s+(--balance|--soak))?\b(.*)$)");
    std::string current;
    for (std::string line; std::getline(file, line);) {
        line = line.substr(0, line.find('#'));
        std::smatch m;
        if (std::regex_match(line, m, command)) {
            current = m[1].str();
            if (m[3].matched) {
                out[current].insert(m[3].str());
                current += " " + m[3].str();
                out[current].insert(m[3].str());
            }
            AddOptions(m[4].str(), out[current]);
            continue;
        }
        const size_t text = line.find_first_not_of(' ');
        if (!current.empty() && text != std::string::npos && text >= 4 && line[text] == '[') {
            AddOptions(line, out[current]);
        } else {
            current.clear();
        }
    }
    return out;
}

std::string Join(const OptionSet& options) {
    std::string out;
    for (const std::string& o : options) {
        out += (out.empty() ? "" : " ") + o;
    }
    return out;
}

TEST(UsageBlocks, ListTheOptionsOfEachExecutablesHelp) {
    std::map<std::string, std::string> helpCommands = {
        {"horde-sim", std::string("'") + HORDE_SIM_PATH + "' --help"},
        {"horde-sim --balance", std::string("'") + HORDE_SIM_PATH + "' --balance --help"},
        {"horde-sim --soak", std::string("'") + HORDE_SIM_PATH + "' --soak --help"},
    };
#ifdef HORDE_APP_PATH
    helpCommands["horde"] = std::string("'") + HORDE_APP_PATH + "' --help";
#endif
    const std::map<std::string, OptionSet> readme = ReadmeOptions(HORDE_README_PATH);
    for (const auto& [name, command] : helpCommands) {
        int status = 0;
        const std::string help = RunCommand(command, status);
        EXPECT_EQ(status, 0) << command << "\n" << help;
        const OptionSet inHelp = HelpOptions(help);
        EXPECT_GE(inHelp.size(), 3u) << command << " lists its options one per line:\n" << help;
        const auto it = readme.find(name);
        ASSERT_NE(it, readme.end()) << "the README has no usage block of " << name;
        OptionSet onlyHelp, onlyReadme;
        for (const std::string& o : inHelp) {
            if (!it->second.contains(o)) {
                onlyHelp.insert(o);
            }
        }
        for (const std::string& o : it->second) {
            if (!inHelp.contains(o)) {
                onlyReadme.insert(o);
            }
        }
        EXPECT_TRUE(onlyHelp.empty())
            << name << " --help lists " << Join(onlyHelp) << ", missing from the README's usage blocks";
        EXPECT_TRUE(onlyReadme.empty()) << "the README's usage of " << name << " lists " << Join(onlyReadme)
                                        << ", which " << name << " --help does not know";
    }
}

TEST(UsageBlocks, UnknownOptionsAreNamedWithStatusTwo) {
    std::vector<std::string> programs = {HORDE_SIM_PATH};
#ifdef HORDE_APP_PATH
    programs.push_back(HORDE_APP_PATH);
#endif
    for (const std::string& program : programs) {
        int status = 0;
        const std::string out = RunCommand("'" + program + "' --bogus", status);
        ASSERT_TRUE(WIFEXITED(status)) << program;
        EXPECT_EQ(WEXITSTATUS(status), 2) << program << ": " << out;
        EXPECT_NE(out.find("--bogus"), std::string::npos) << out;
    }
}

} // namespace
