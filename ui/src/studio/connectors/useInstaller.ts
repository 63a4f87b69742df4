import { useState } from "preact/hooks";
import { api } from "../../bridge";
import { errorText, isolate } from "../../lib/format";
import type { ModuleReview } from "../../model";
import { fetchPackage, type IndexEntry, type Release } from "./moduleIndex";
import { useAttempt } from "./useAttempt";

const DIGEST_MISMATCH = "the package does not match the SHA-256 digest in the index.";

type PendingReview = ModuleReview & { fileName: string; bytes: number[] };

type Reports = {
  setError: (text: string) => void;
  setMarketError: (text: string) => void;
  onInstalled: (name: string) => void;
};

async function reviewFile(file: File): Promise<PendingReview> {
  const bytes = Array.from(new Uint8Array(await file.arrayBuffer()));
  return { ...(await api.reviewModule(bytes)), fileName: file.name, bytes };
}

/** The road of a package: from a file or the marketplace, through review, to its installation. */
export function useInstaller({ setError, setMarketError, onInstalled }: Reports) {
  const [pending, setPending] = useState<PendingReview>();
  const [busy, attempt] = useAttempt(setError);

  const offer = (obtain: () => Promise<PendingReview | undefined>) =>
    attempt(async () => {
      setPending(undefined);
      setPending(await obtain());
    });

  async function reviewRelease(entry: IndexEntry, release: Release) {
    const refuse = (reason: string): undefined => {
      setMarketError(`Could not download ${isolate(entry.name)}: ${reason}`);
    };
    setMarketError("");
    const file = await fetchPackage(entry, release).catch((error) => refuse(errorText(error)));
    if (!file) return undefined;
    const review = await reviewFile(file);
    return review.digest === release.sha256 ? review : refuse(DIGEST_MISMATCH);
  }

  return {
    busy,
    pending,
    review: (file: File) => offer(() => reviewFile(file)),
    download: (entry: IndexEntry, release: Release) => offer(() => reviewRelease(entry, release)),
    cancel: () => setPending(undefined),

    install: ({ fileName, bytes, digest, manifest }: PendingReview) =>
      attempt(async () => {
        await api.installModule(fileName, bytes, digest);
        setPending(undefined);
        onInstalled(manifest.name);
      }),
  };
}
