// The files that say what a release is agree with one another: CHANGELOG.md,
// the metainfo's <releases> and debian/changelog list the same versions with
// the same dates, newest first; the newest is the version CMakeLists.txt
// declares and the man page's; and debian/control builds with the packages
// scripts/install-deps installs for the build.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_program.h"

namespace cradle {
namespace {

struct Release {
    std::string version;
    std::string date; // YYYY-MM-DD
    bool operator==(const Release&) const = default;
};

std::string source_file(const std::string& path) {
    return testing::read_file(std::string(CRADLE_SOURCE_DIR) + "/" + path);
}

std::vector<Release> all_matches(const std::string& text, const std::regex& pattern) {
    std::vector<Release> releases;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern);
         it != std::sregex_iterator(); ++it)
        releases.push_back({(*it)[1], (*it)[2]});
    return releases;
}

// "## [0.2.0] - 2027-01-03"; [Unreleased] has no date and is no release.
std::vector<Release> changelog_releases(const std::string& text) {
    return all_matches(text, std::regex(R"((?:^|\n)## \[([0-9][^\]]*)\] - ([0-9-]+)\n)"));
}

std::vector<Release> metainfo_releases(const std::string& text) {
    return all_matches(text, std::regex(R"re(<release version="([^"]*)" date="([^"]*)")re"));
}

// An entry opens with "cradle (VERSION) DIST; urgency=U" and closes with
// " -- NAME <MAIL>  Www, DD Mmm YYYY HH:MM:SS +ZZZZ", whose weekday must be
// that date's.
std::vector<Release> debian_releases(const std::string& text, std::vector<std::string>& problems) {
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    static const char* const weekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    const std::regex opening(R"(^cradle \(([^)]+)\) [a-z-]+; urgency=[a-z]+$)");
    const std::regex closing(
        R"(^ -- [^<]+ <[^>]+>  ([A-Z][a-z]{2}), ([0-9]{2}) ([A-Z][a-z]{2}) ([0-9]{4}) [0-9]{2}:[0-9]{2}:[0-9]{2} [+-][0-9]{4}$)");
    std::vector<Release> releases;
    std::string version;
    int line_number = 0;
    for (const std::string& line : testing::split_lines(text)) {
        ++line_number;
        const std::string at = "debian/changelog:" + std::to_string(line_number) + ": ";
        std::smatch m;
        if (std::regex_match(line, m, opening)) {
            if (!version.empty()) problems.push_back(at + "entry " + version + " is not closed");
            version = m[1];
        } else if (std::regex_match(line, m, closing)) {
            if (version.empty()) {
                problems.push_back(at + "a closing line with no entry open");
                continue;
            }
            const auto month = std::find(std::begin(months), std::end(months), m[3].str());
            if (month == std::end(months)) {
                problems.push_back(at + "no month " + m[3].str());
                continue;
            }
            const int month_number = static_cast<int>(month - std::begin(months)) + 1;
            const std::chrono::year_month_day day{
                std::chrono::year{std::stoi(m[4])},
                std::chrono::month{static_cast<unsigned>(month_number)},
                std::chrono::day{static_cast<unsigned>(std::stoi(m[2]))}};
            if (!day.ok()) {
                problems.push_back(at + "no such day");
                continue;
            }
            const std::string weekday =
                weekdays[std::chrono::weekday{std::chrono::sys_days{day}}.c_encoding()];
            if (weekday != m[1].str())
                problems.push_back(at + "the " + m[2].str() + " " + m[3].str() + " " + m[4].str() +
                                   " is a " + weekday + ", not a " + m[1].str());
            const std::string month_text =
                (month_number < 10 ? "0" : "") + std::to_string(month_number);
            releases.push_back({version, m[4].str() + "-" + month_text + "-" + m[2].str()});
            version.clear();
        } else if (line.starts_with(" --") || (!line.empty() && line[0] != ' ')) {
            problems.push_back(at + "neither an entry's opening nor its closing: " + line);
        }
    }
    if (!version.empty()) problems.push_back("debian/changelog: entry " + version + " not closed");
    return releases;
}

// Whether version a comes after b, both MAJOR.MINOR.PATCH.
bool later(const std::string& a, const std::string& b) {
    auto parts = [](const std::string& v) {
        std::vector<int> n;
        std::istringstream in(v);
        for (std::string part; std::getline(in, part, '.');) n.push_back(std::stoi(part));
        return n;
    };
    return parts(a) > parts(b);
}

std::string listed(const std::vector<Release>& releases) {
    std::string out;
    for (const Release& r : releases) out += " " + r.version + " (" + r.date + ")";
    return out.empty() ? " nothing" : out;
}

struct ReleaseFiles {
    std::string changelog, metainfo, debian;
};

// Every way the three files disagree, or fail to be a list of releases.
std::vector<std::string> disagreements(const ReleaseFiles& files) {
    std::vector<std::string> problems;
    const std::vector<Release> ours = changelog_releases(files.changelog);
    const std::vector<Release> meta = metainfo_releases(files.metainfo);
    const std::vector<Release> debian = debian_releases(files.debian, problems);
    if (ours.empty()) problems.push_back("CHANGELOG.md lists no release");
    const std::regex semver("[0-9]+\\.[0-9]+\\.[0-9]+");
    for (std::size_t i = 0; i < ours.size(); ++i) {
        if (!std::regex_match(ours[i].version, semver))
            problems.push_back("CHANGELOG.md: " + ours[i].version + " is not MAJOR.MINOR.PATCH");
        else if (i > 0 && !later(ours[i - 1].version, ours[i].version))
            problems.push_back("CHANGELOG.md: " + ours[i - 1].version + " is listed above " +
                               ours[i].version + " but is not later");
        if (i > 0 && ours[i - 1].date < ours[i].date)
            problems.push_back("CHANGELOG.md: " + ours[i - 1].version + " is dated before " +
                               ours[i].version);
    }
    if (meta != ours)
        problems.push_back("the metainfo's releases are" + listed(meta) + ", CHANGELOG.md's" +
                           listed(ours));
    if (debian != ours)
        problems.push_back("debian/changelog's releases are" + listed(debian) + ", CHANGELOG.md's" +
                           listed(ours));
    return problems;
}

ReleaseFiles shipped_files() {
    return {source_file("CHANGELOG.md"), source_file("data/org.cradleguide.Cradle.metainfo.xml"),
            source_file("debian/changelog")};
}

TEST(ReleaseFiles, TheChangelogsAndTheMetainfoListTheSameReleases) {
    const std::vector<std::string> problems = disagreements(shipped_files());
    for (const std::string& problem : problems) ADD_FAILURE() << problem;
    EXPECT_GE(changelog_releases(source_file("CHANGELOG.md")).size(), 2u);
}

// The check itself finds each kind of slip a release makes, in each file.
TEST(ReleaseFiles, EachSlipInOneFileIsFound) {
    struct Slip {
        const char* what;
        std::string ReleaseFiles::*file;
        const char* from;
        const char* to;
        const char* problem;
    };
    const Slip slips[] = {
        {"metainfo dated a day late", &ReleaseFiles::metainfo, "date=\"2027-01-03\"",
         "date=\"2027-01-04\"", "the metainfo's releases are 0.2.0 (2027-01-04)"},
        {"Debian's version bumped alone", &ReleaseFiles::debian, "cradle (0.2.0)", "cradle (0.2.1)",
         "debian/changelog's releases are 0.2.1 (2027-01-03)"},
        {"a weekday that is not the date's", &ReleaseFiles::debian, "Sun, 03 Jan 2027",
         "Mon, 03 Jan 2027", "is a Sun, not a Mon"},
        {"a release missing from CHANGELOG.md", &ReleaseFiles::changelog, "## [0.1.0] - 2026-12-23",
         "## 0.1.0", "CHANGELOG.md's 0.2.0 (2027-01-03)\n"},
        {"an older version on top", &ReleaseFiles::changelog, "## [0.2.0] - 2027-01-03",
         "## [0.0.9] - 2027-01-03", "0.0.9 is listed above 0.1.0 but is not later"},
        {"a Debian entry with no closing line", &ReleaseFiles::debian,
         " -- Cradle developers <team@cradleguide.org>  Sun,", " -- Sun,",
         "entry 0.2.0 is not closed"},
    };
    for (const Slip& slip : slips) {
        SCOPED_TRACE(slip.what);
        ReleaseFiles files = shipped_files();
        std::string& text = files.*slip.file;
        const std::size_t at = text.find(slip.from);
        ASSERT_NE(at, std::string::npos) << slip.from;
        text.replace(at, std::string(slip.from).size(), slip.to);
        const std::vector<std::string> problems = disagreements(files);
        std::string all;
        for (const std::string& p : problems) all += p + "\n";
        EXPECT_NE(all.find(slip.problem), std::string::npos) << all;
    }
}

TEST(ReleaseFiles, TheNewestIsTheVersionCMakeListsAndTheManPageGive) {
    const std::vector<Release> releases = changelog_releases(source_file("CHANGELOG.md"));
    ASSERT_FALSE(releases.empty());
    std::smatch m;
    const std::string cmake = source_file("CMakeLists.txt");
    ASSERT_TRUE(std::regex_search(cmake, m, std::regex(R"(project\(cradle VERSION ([0-9.]+))")));
    EXPECT_EQ(m[1], releases.front().version);
    const std::string page = source_file("docs/cradle.1");
    ASSERT_TRUE(std::regex_search(
        page, m, std::regex(R"re((?:^|\n)\.TH CRADLE 1 ([0-9-]+) "cradle ([^"]+)")re")));
    EXPECT_EQ(m[1], releases.front().date);
    EXPECT_EQ(m[2], releases.front().version);
}

// The names in a list of Debian package relations, without versions or
// architectures: "cmake (>= 3.25), ninja-build" gives cmake and ninja-build.
std::set<std::string> package_names(const std::string& relations) {
    std::set<std::string> names;
    std::istringstream in(relations);
    for (std::string item; std::getline(in, item, ',');) {
        std::smatch m;
        if (std::regex_search(item, m, std::regex(R"([a-z0-9][a-z0-9+.-]+)"))) names.insert(m[0]);
    }
    return names;
}

TEST(ReleaseFiles, DebianBuildsWithThePackagesInstallDepsInstallsForTheBuild) {
    const std::string control = source_file("debian/control");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(control, m, std::regex(R"(\nBuild-Depends:((\n [^\n]*)+))")));
    std::set<std::string> build_depends = package_names(m[1]);
    EXPECT_EQ(build_depends.erase("debhelper-compat"), 1u) << "debhelper-compat (= 13)";

    const std::string script = source_file("scripts/install-deps");
    ASSERT_TRUE(std::regex_search(script, m, std::regex(R"(\nbuild=\(\n([^)]*)\n\))")));
    std::set<std::string> installed;
    std::istringstream words(std::regex_replace(m[1].str(), std::regex("#[^\n]*"), ""));
    for (std::string word; words >> word;) installed.insert(word);
    // Debian's builders always have build-essential; control never names it.
    EXPECT_EQ(installed.erase("build-essential"), 1u);
    EXPECT_EQ(build_depends, installed);
    EXPECT_GE(installed.size(), 8u);
}

} // namespace
} // namespace cradle
