/*
 * Compares each job with the ledger of the last run, bakes the stale ones on several threads, then
 * deletes outputs that no source accounts for any more and saves the new ledger. `makers_` ties
 * the phases together: it maps each output to its source, to catch two sources making one file and
 * to tell which old files must stay. A file lock around the whole run keeps other runs on the same
 * asset folder out.
 */
#include "baker/bakery.hpp"

#include "baker/descriptor.hpp"
#include "baker/ledger.hpp"

#include <fcntl.h>
#include <sys/file.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

namespace baker {

namespace {

class Bakery {
public:
    Bakery(Path art, Path assets) : art_(std::move(art)), assets_(std::move(assets)) {}

    Outcome run(const std::vector<Job>& jobs) {
        std::vector<const Job*> stale;
        // All kept jobs claim their outputs here, before any worker starts, so that a stale job
        // cannot overwrite a kept product.
        for (const Job& job : jobs)
            if (!keep(job))
                stale.push_back(&job);
        bakeInParallel(stale);

        // Needs the finished ledger, so it must follow the workers.
        deleteOrphans();
        if (ledger_ != previous_)
            saveLedger(ledger_, assets_);
        // Workers finish in any order; sorting makes the report repeatable.
        std::ranges::sort(outcome_.baked);
        std::ranges::sort(outcome_.errors);
        return outcome_;
    }

private:
    /// Carries a job's record over, and says whether its products can stay as they are.
    bool keep(const Job& job) {
        const auto known = previous_.find(job.source);
        if (known == previous_.end())
            return false;
        // The old record is carried over even when it is stale. If baking then fails, it still
        // lists the last good products. A source without a job is not carried over, which makes
        // its outputs orphans.
        const Record& record = ledger_.insert(*known).first->second;
        if (!record.isCurrent(job, art_, assets_))
            return false;
        for (const auto& [output, stamp] : record.outputs)
            makers_.emplace(output, job.source);
        return true;
    }

    void bakeInParallel(const std::vector<const Job*>& jobs) {
        // Declared before the workers, whose destructors join them, so the counter outlives every
        // thread that uses it.
        std::atomic<std::size_t> next = 0;
        std::vector<std::jthread> workers;
        // Three jobs on eight cores start three workers, and no jobs start none. The inner minimum
        // of 1 covers hardware_concurrency returning 0 for unknown.
        while (workers.size() <
               std::min<std::size_t>(jobs.size(), std::max(1U, std::thread::hardware_concurrency())))
            workers.emplace_back([&] {
                for (std::size_t i = next++; i < jobs.size(); i = next++)
                    attempt(*jobs[i]);
            });
    }

    void attempt(const Job& job) {
        try {
            // Runs without the lock, both to let bakes overlap and because `claim` takes the same
            // mutex, which cannot be locked twice by one thread.
            Record record = blaming(job.source, [&] { return produce(job); });
            const std::scoped_lock lock(mutex_);
            ledger_[job.source] = std::move(record);
            outcome_.baked.push_back(job.source);
        } catch (const SourceError& error) {
            const std::scoped_lock lock(mutex_);
            // A broken shared file fails every source that uses it, in the same words.
            if (std::ranges::count(outcome_.errors, error.what()) == 0)
                outcome_.errors.emplace_back(error.what());
        }
    }

    Record produce(const Job& job) {
        Sources sources(art_);
        const Products products = job.recipe.bake(sources, job.source);
        // Comes before the first write, so a clash leaves the other source's file untouched.
        claim(job, products);

        // The sources used are known only once the recipe has run.
        Record record{job.recipe.version, job.assets, sources.used()};
        for (const std::string& asset : job.assets)
            for (const Product& product : products) {
                const std::string output = product.nameAt(asset);
                writeFile(assets_ / output, product.content);
                record.outputs[output] = stampOf(assets_ / output);
            }
        return record;
    }

    void claim(const Job& job, const Products& products) {
        const std::scoped_lock lock(mutex_);
        // Two products of one job with the same name clash here too.
        for (const std::string& asset : job.assets)
            for (const Product& product : products)
                if (const auto [maker, isFirst] = makers_.emplace(product.nameAt(asset), job.source);
                    !isFirst)
                    throw std::runtime_error(maker->first + " is also made from " + maker->second);
    }

    /// Deletes only what an earlier run wrote, and the folders that this leaves empty.
    void deleteOrphans() {
        for (const auto& [source, record] : ledger_)
            for (const auto& [output, stamp] : record.outputs)
                makers_.emplace(output, source); // A broken source keeps its last good products.
        for (const auto& [source, record] : previous_)
            for (const auto& [output, stamp] : record.outputs) {
                std::error_code notEmpty;
                // Climbs from the file to its folders until one is not empty. For "a/b.png" it
                // removes the file, then "a" if that is now empty, and stops at the empty path,
                // before the asset folder itself. A file already gone is no error.
                for (Path path = output; !makers_.contains(path) && !path.empty() && !notEmpty;
                     path = path.parent_path())
                    remove(assets_ / path, notEmpty);
            }
    }

    const Path art_;
    const Path assets_;
    // Its initializer reads `assets_`, so it must stay declared after it.
    const Ledger previous_ = loadLedger(assets_);

    // Guards `ledger_`, `makers_` and `outcome_` while the workers run.
    std::mutex mutex_;
    Ledger ledger_;
    std::map<std::string, std::string> makers_; // The source of each output.
    Outcome outcome_;
};

} // namespace

Outcome bake(const Path& artFolder, const Path& assetFolder) {
    // The folder must exist, because it is itself opened for the lock.
    create_directories(assetFolder);
    // Two builds may run at once: the second waits, and then finds nothing left to do.
    const Descriptor lock(open(assetFolder.c_str(), O_RDONLY | O_CLOEXEC));
    flock(lock.get(), LOCK_EX);
    try {
        // The ledger is loaded only now, under the lock, so a run that waited sees what the other
        // one saved. The lock goes when the descriptor closes.
        return Bakery(artFolder, assetFolder).run(planJobs(artFolder));
    } catch (const SourceError& error) {
        // When planning fails, nothing has been baked or deleted.
        return {.errors = {error.what()}};
    }
}

} // namespace baker
