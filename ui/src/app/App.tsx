import { useMemo } from "preact/hooks";
import { DialogLayer } from "../components/Dialog";
import { useConfirm } from "../hooks/useConfirm";
import { Studio } from "../studio/Studio";
import "./App.css";
import { LoadingScreen } from "./LoadingScreen";
import { createOperations } from "./operations";
import { useAppData } from "./useAppData";
import { useToast } from "./useToast";
import { useView } from "./useView";

export function App() {
  const [toast, showToast] = useToast();
  const { data, setData, loadError, reloadState } = useAppData(showToast);
  const operations = useMemo(() => createOperations(setData, showToast), [setData, showToast]);
  const [dialog, confirm] = useConfirm();
  const { leaveStudio, reportDirty } = useView(confirm);

  if (!data) return <LoadingScreen error={loadError} onRetry={reloadState} />;
  return (
    <div class="panel">
      <Studio data={data} operations={operations} onLeave={leaveStudio} reportDirty={reportDirty} />
      {dialog}
      <DialogLayer />
      <div role="status">{toast && <div class="toast">{toast}</div>}</div>
    </div>
  );
}
