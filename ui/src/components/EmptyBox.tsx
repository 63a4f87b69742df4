import "./EmptyBox.css";

/** Stands in for a list that has nothing to show, and says how to fill it. */
export function EmptyBox({ title, children }: { title: string; children: string }) {
  return (
    <div class="empty-box">
      <strong>{title}</strong>
      <p class="hint">{children}</p>
    </div>
  );
}
