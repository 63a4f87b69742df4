import { Button } from "../components/Button";

type Props = {
  error: string | undefined;
  onRetry: () => void;
};

/** Fills the window while there is no data to show. */
export function LoadingScreen({ error, onRetry }: Props) {
  if (error === undefined) return <div class="panel loading">Loading Orvi…</div>;
  return (
    <div class="panel loading" role="alert">
      <p>Could not load Orvi: {error}</p>
      <Button onClick={onRetry}>Try again</Button>
    </div>
  );
}
