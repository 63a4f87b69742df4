import { render } from "preact";
import "./styles/tokens.css";
import "./styles/base.css";
import { App } from "./app/App";
import { ErrorBoundary } from "./components/ErrorBoundary";

const root = document.getElementById("root");
if (root) {
  render(
    <ErrorBoundary what="Orvi" retryOn={undefined}>
      <App />
    </ErrorBoundary>,
    root,
  );
}
