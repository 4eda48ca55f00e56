#include "runtime/load/read_pages.h"

#include <algorithm>
#include <atomic>
#include <new>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <sys/resource.h>

#include "runtime/load/markdown_reader.h"
#include "runtime/load/text_bytes.h"

namespace cradle {

namespace fs = std::filesystem;

namespace {

struct PageJob {
    std::size_t element;
    const std::vector<Placeholder>* placeholders;
    std::string label;
    std::string text;
    SourcePosition position;
    RichDocument document;
    LoadErrors errors;
    bool out_of_memory = false; // a helper could not finish it
    bool contents = true;       // the element's `contents`
};

// The page's bytes, or a problem at the place that names it.
std::optional<PageJob> read_page(const ElementDescription& e, const PageRequest& request,
                                 const ContentFolder& folder, Diagnostics& diagnostics) {
    const std::optional<fs::path> target =
        folder.checked_path(e.content_file, request.position, "content", diagnostics);
    if (!target) return std::nullopt;
    std::string text;
    std::string error;
    const MarkdownLimits limits;
    const FileRead read = folder.files().read(*target, limits.max_bytes, text, error);
    if (read == FileRead::failed) {
        diagnostics.fail(request.position,
                         "content file " + quote_name(e.content_file) + " " + error);
        return std::nullopt;
    }
    if (read == FileRead::too_large) {
        diagnostics.fail(request.position, "content file " + quote_name(e.content_file) +
                                               " is larger than " +
                                               std::to_string(limits.max_bytes) + " bytes");
        return std::nullopt;
    }
    const std::string label =
        (folder.root() / fs::path(e.content_file)).lexically_normal().string();
    PageJob job{request.element, nullptr, label, std::move(text), request.position, {}, {}};
    job.contents = e.contents;
    return job;
}

// Each thread that allocates gets an allocator arena of its own, which
// reserves 64 MB of address space at once: under a limit of about a
// gigabyte or less the helpers would take the room the pages need.
bool under_tight_address_limit() {
    rlimit limit{};
    return getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
           limit.rlim_cur < (rlim_t{1} << 30);
}

// A thread costs more to start than a small page takes to parse: one helper
// for each 16 KB of Markdown, three at most for a megabyte or less (more
// were measured to gain nothing there), seven beyond.
std::size_t helpers_for(const std::vector<PageJob>& jobs) {
    if (under_tight_address_limit()) return 0;
    std::size_t bytes = 0;
    for (const PageJob& job : jobs) bytes += job.text.size();
    return std::min<std::size_t>(
        {std::size_t{std::max(1u, std::thread::hardware_concurrency()) - 1},
         std::size_t{bytes > (1u << 20) ? 7u : 3u}, bytes / (16 * 1024)});
}

// The pages are independent of each other: they are parsed side by side.
void parse_pages(std::vector<PageJob>& jobs) {
    std::atomic<std::size_t> next{0};
    // Memory that runs out in a helper leaves its page to this thread, once
    // the helpers are done: an exception may not leave a thread, and a
    // helper's own allocator arena is what an address-space limit refuses
    // first.
    auto work = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < jobs.size();) {
            PageJob& job = jobs[i];
            try {
                read_markdown(job.text, job.label, job.document, job.errors, {}, *job.placeholders,
                              job.contents);
            } catch (const std::bad_alloc&) {
                job.document = RichDocument{};
                job.errors.clear();
                job.out_of_memory = true;
            }
        }
    };
    const std::size_t helpers = helpers_for(jobs);
    std::vector<std::thread> threads;
    threads.reserve(helpers);
    // Short of memory or threads a helper cannot start: the ones that did,
    // and this thread, do its share.
    try {
        for (std::size_t t = 0; t < helpers; ++t) threads.emplace_back(work);
    } catch (const std::system_error&) {
    }
    work();
    for (std::thread& t : threads) t.join();
    for (PageJob& job : jobs) {
        if (!job.out_of_memory) continue;
        try {
            read_markdown(job.text, job.label, job.document, job.errors, {}, *job.placeholders,
                          job.contents);
        } catch (const std::bad_alloc&) {
            job.document = RichDocument{};
            job.errors = {{job.label, {1, 1}, "not enough memory to read the page"}};
        }
        job.out_of_memory = false;
    }
}

// What reads a page when it is first shown: whatever is wrong in it goes to
// the log, and the page keeps the rest. Memory that runs out leaves the
// page empty, said the same way, rather than ending the app.
PageContent::Reader reader_for(std::string label, const PageOptions& options,
                               const std::vector<Placeholder>& placeholders,
                               bool contents = false) {
    return [label = std::move(label), log = options.log, placeholders,
            contents](std::string_view markdown) {
        RichDocument document;
        LoadErrors problems;
        try {
            read_markdown(markdown, label, document, problems, {}, placeholders, contents);
        } catch (const std::bad_alloc&) {
            document = RichDocument{};
            document.file = label;
            problems = {{label, {1, 1}, "not enough memory to read the page"}};
        }
        if (log) {
            for (const LoadError& problem : problems) log(problem);
        }
        return document;
    };
}

} // namespace

void read_pages(DraftScene& draft, const ContentFolder& folder, const PageOptions& options,
                const std::vector<Placeholder>& placeholders, Diagnostics& diagnostics) {
    // Words a component gives a page later are read the same way.
    draft.scene.markdown_reader = reader_for("text given to a page", options, placeholders);
    std::vector<PageJob> jobs;
    for (const PageRequest& request : draft.pages) {
        std::optional<PageJob> job =
            read_page(draft.scene.elements[request.element], request, folder, diagnostics);
        if (!job) continue;
        job->placeholders = &placeholders;
        jobs.push_back(std::move(*job));
    }
    if (options.reading == PageReading::when_shown) {
        for (PageJob& job : jobs) {
            // Bytes that are not text are the file's fault, not its
            // Markdown's: they stop the load as a missing file does.
            if (const std::optional<BadByte> bad = find_bad_byte(job.text)) {
                diagnostics.add(job.position,
                                {job.label, bad->position, "the page holds " + bad->problem});
                continue;
            }
            draft.scene.elements[job.element].content =
                PageContent(std::move(job.text),
                            reader_for(std::move(job.label), options, placeholders, job.contents));
        }
        return;
    }
    parse_pages(jobs);
    for (PageJob& job : jobs) {
        draft.scene.elements[job.element].content = PageContent(std::move(job.document));
        for (LoadError& error : job.errors) diagnostics.add(job.position, std::move(error));
    }
}

} // namespace cradle
