import { useId } from "preact/hooks";
import { Button } from "../../components/Button";
import { reveal } from "../../lib/reveal";
import type { ModuleManifest } from "../../model";

type Props = {
  manifest: ModuleManifest;
  busy: boolean;
  onCancel: () => void;
  onInstall: () => void;
};

/** The review can appear far above the button that asked for it, so it takes the focus. */
function present(section: HTMLElement | null) {
  section?.focus({ preventScroll: true });
  reveal(section);
}

export function PackageReview({ manifest, busy, onCancel, onInstall }: Props) {
  const { name, version, runtime, description, author, permissions } = manifest;
  const headingId = useId();

  return (
    <section
      ref={present}
      class="module-card module-review stack"
      aria-labelledby={headingId}
      tabIndex={-1}
    >
      <h3 id={headingId} class="section-title">
        Review before installing
      </h3>
      <p>
        <strong>
          <bdi>{name}</bdi>
        </strong>{" "}
        · v{version} · {runtime}
      </p>
      {description && <p class="tab-copy">{description}</p>}
      <div class="module-facts hint">
        <p>
          Author: <span>{author || "Not specified"}</span>
        </p>
        <p>
          Declared network access: <span>{permissions.network.join(", ") || "None"}</span>
        </p>
        <p>
          Declared filesystem access: <span>{permissions.filesystem.join(", ") || "None"}</span>
        </p>
      </div>
      {runtime === "python" ? (
        <p class="module-warning hint error" role="alert">
          <strong>Warning: Python modules are not sandboxed.</strong> Their code can access your
          files, network and other resources with your user account’s permissions, regardless of the
          declarations above. Only install code you trust.
        </p>
      ) : (
        <p class="hint">
          Permissions are supplied by the package. Review the source and only install packages you
          trust.
        </p>
      )}
      <p class="hint">
        Installation leaves this module disabled, including when replacing an existing module.
      </p>
      <div class="dialog-actions">
        <Button variant="ghost" disabled={busy} onClick={onCancel}>
          Cancel
        </Button>
        <Button variant="primary" disabled={busy} onClick={onInstall}>
          Install disabled
        </Button>
      </div>
    </section>
  );
}
